#pragma once
// Easing curves: map the played fraction of a tween (0..1) to the fraction of
// the way from its start value to its end value. The equations are Robert
// Penner's, as bundled with tweeny; the result is pinned to exactly 0 at t = 0
// and exactly 1 at t = 1, so every tween starts and ends on its values.
namespace engine::tween {

// clang-format off
enum class Ease {
    Linear,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InQuint,   OutQuint,   InOutQuint,
    InSine,    OutSine,    InOutSine,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InBack,    OutBack,    InOutBack,     // overshoot: about -0.1 before 0 / 1.1 past 1
    InElastic, OutElastic, InOutElastic,  // overshoot with a few oscillations
    InBounce,  OutBounce,  InOutBounce,
};
// clang-format on

/// Easing of every new tween unless SetEase says otherwise (what the usual
/// tweening libraries default to). Sequences default to Ease::Linear instead.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction for `t` (clamped to 0..1). Usually 0..1; Back and
/// Elastic curves overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
