/*
 * Keeps a button pulsing in scale and steers the pulse from pointer events. Start builds an
 * endless sequence under a shared id; the pointer handlers pause and resume by that id through the
 * tween manager, not through the sequence member.
 */
#include "game/framework/ButtonAnime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace tween = engine::tween;

namespace {
constexpr std::string_view kPulseId = "btnAnime";

void PausePulses(engine::Engine& engine) {
    if (auto* tweens = tween::TweenManager::Of(engine)) tweens->Pause(kPulseId);
}

void ResumePulses(engine::Engine& engine) {
    if (auto* tweens = tween::TweenManager::Of(engine)) tweens->Play(kPulseId);
}
}  // namespace

void ButtonAnime::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Rate", Rate);
    visitor.Field("btnTime", btnTime);
}

void ButtonAnime::Start() {
    BaseScale = transform().localScale;
    // The yoyo swings between the scale set here and BaseScale * Rate, so a base of 1 and a Rate
    // of 1.15 give 1 to 1.15 and back.
    transform().localScale = glm::vec3(1.0f);
    sequence = tween::NewSequence().SetUpdate(true);
    sequence
        .Append(tween::Scale(&gameObject(), BaseScale * Rate, btnTime).SetEase(tween::Ease::Linear))
        .SetLoops(-1, tween::LoopType::Yoyo)
        .SetId(std::string(kPulseId));
}

void ButtonAnime::OnPointerEnter(engine::ui::PointerEventData&) {
    PausePulses(engine());
}

void ButtonAnime::OnPointerExit(engine::ui::PointerEventData&) {
    ResumePulses(engine());
}

void ButtonAnime::OnPointerDown(engine::ui::PointerEventData&) {
    PausePulses(engine());
    // The bounce carries no pulse id, so the pause above does not hold it.
    tween::Scale(&gameObject(), BaseScale, btnTime).SetEase(tween::Ease::OutBounce).SetUpdate(true);
}

void ButtonAnime::OnPointerUp(engine::ui::PointerEventData&) {
    ResumePulses(engine());
}
