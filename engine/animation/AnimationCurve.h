#pragma once
// AnimationCurve: a value over time given by keyframes with tangents, evaluated
// with cubic Hermite interpolation between neighbouring keys and held at the
// first / last key's value outside their range (the hero's jump profile is one).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;        ///< position on the curve's axis (often seconds or 0..1)
    float value = 0.0f;       ///< the curve's value at `time`
    float inTangent = 0.0f;   ///< slope (value per time unit) arriving at the key
    float outTangent = 0.0f;  ///< slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<CurveKey> keys);

    /// The value at `time`. No keys: 0. Before the first key / after the last:
    /// that key's value. A key pair with equal times jumps to the later value.
    float Evaluate(float time) const;

    const std::vector<CurveKey>& keys() const { return keys_; }

    /// Reads {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]};
    /// tangents default to 0. On a problem returns nothing and sets `error`.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& document,
                                                  std::string& error);

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
