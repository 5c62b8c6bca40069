/*
 * Sets the loading bar's resting look and builds its animation from small tweens on alpha and
 * slider value. Reset hides the slider and makes the fill and caption transparent; Play shows the
 * slider again and animates from there, so Reset belongs before Play. The widgets are held as Refs
 * and checked before use, so a layout may lack some of them.
 */
#include "game/framework/LoadingBar.h"

#include "engine/core/GameObject.h"

namespace tween = engine::tween;
using engine::ui::Graphic;

namespace {

/// The alpha of `graphic` to `end` over `seconds` of game time; the tween dies with the graphic.
tween::Tween FadeTo(Graphic* graphic, float end, float seconds) {
    // Both lambdas run on later frames, so they hold a Ref and check it on each call instead of
    // keeping the raw pointer.
    engine::Ref<Graphic> target(graphic);
    return tween::To(
        target.get(), [target] { return target ? target->color.a : 0.0f; },
        [target](float alpha) {
            if (target) target->color.a = alpha;
        },
        end, seconds);
}

tween::Tween ValueTo(const engine::Ref<engine::ui::Slider>& slider, float end, float seconds) {
    engine::Ref<engine::ui::Slider> target = slider;
    return tween::To(
        target.get(), [target] { return target ? target->value() : 0.0f; },
        [target](float value) {
            if (target) target->SetValue(value);
        },
        end, seconds);
}

void SetColor(Graphic* graphic, glm::vec4 color) {
    if (graphic) graphic->color = color;
}

}  // namespace

void SetWhite(Graphic* graphic) {
    SetColor(graphic, {1.0f, 1.0f, 1.0f, 1.0f});
}
void SetBlack(Graphic* graphic) {
    SetColor(graphic, {0.0f, 0.0f, 0.0f, 1.0f});
}

void LoadingBar::Reset() const {
    if (slider) {
        slider->SetValue(0.0f);
        slider->gameObject().SetActive(false);
    }
    SetBlack(bgImg.get());
    SetColor(fillImg.get(), {1.0f, 1.0f, 1.0f, 0.0f});
    SetColor(loadText.get(), {1.0f, 1.0f, 1.0f, 0.0f});
}

tween::Sequence LoadingBar::Play(engine::Object* owner, float stepSeconds) const {
    if (slider) slider->gameObject().SetActive(true);
    // The caption's fade is not appended to the sequence, so it runs alongside the fill's fade and
    // adds no time.
    FadeTo(loadText.get(), 1.0f, 1.0f).SetEase(tween::Ease::OutCirc);
    tween::Sequence fill = tween::NewSequence(owner);
    // Appended steps run one after another: with stepSeconds 1 the fill fades in during the first
    // second, the bar reaches 0.6 at 2 s and 1.0 at 3 s, and a caller's OnComplete runs then.
    fill.Append(FadeTo(fillImg.get(), 1.0f, 1.0f).SetEase(tween::Ease::OutCirc))
        .Append(ValueTo(slider, 0.6f, stepSeconds))
        .Append(ValueTo(slider, 1.0f, stepSeconds));
    return fill;
}
