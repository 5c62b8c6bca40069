/*
 * Animates a screen in and out by tweening two opacity groups and the dialog body. Awake finds or
 * adds the groups that the fades work on, then asks the host for the safe-area inset; Start later
 * runs the derived panel's Init and pops the buttons in. PanelFadeOut keeps its slide, shrink and
 * fade in members, so that CancelFadeOut can stop them halfway and put the panel back at rest.
 */
#include "game/framework/BasePanel.h"

#include "engine/core/Engine.h"
#include "game/framework/ButtonAnime.h"
#include "game/host/ClientIdeSystem.h"

namespace tween = engine::tween;
using engine::ui::CanvasGroup;

namespace {

CanvasGroup* GroupOf(engine::GameObject& object) {
    if (auto* group = object.GetComponent<CanvasGroup>()) return group;
    return object.AddComponent<CanvasGroup>();
}

/// The alpha of `group` to `end` over `seconds` of real time; the tween dies with the group.
tween::Tween FadeGroup(const engine::Ref<CanvasGroup>& group, float end, float seconds) {
    // Both lambdas hold their own Ref and test it on each call, because the group can be destroyed
    // while the tween is still running.
    engine::Ref<CanvasGroup> target = group;
    return tween::To(
               target.get(), [target] { return target ? target->alpha : 0.0f; },
               [target](float alpha) {
                   if (target) target->alpha = alpha;
               },
               end, seconds)
        .SetUpdate(true);
}

void SetAlpha(const engine::Ref<CanvasGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}

}  // namespace

void BasePanel::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("OpenButtnAnime", OpenButtnAnime);
    visitor.Field("fadeTime", fadeTime);
    visitor.Field("rectTransform", rectTransform);
    visitor.Field("formTransForm", formTransForm);
    visitor.Field("buttons", buttons);
}

engine::GameObject* BasePanel::form() const {
    return formTransForm ? &formTransForm->gameObject() : nullptr;
}

// ---- Creation and start ---------------------------------------------------------

void BasePanel::Awake() {
    panelCanvasGroup = GroupOf(gameObject());
    if (engine::GameObject* first = transform().GetChild(0)) canvasGroup = GroupOf(*first);

    // The channel record may arrive after this panel is gone, so the callback captures a Ref to
    // check instead of the bare pointer.
    engine::Ref<BasePanel> self(this);
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& channel) {
                                 if (BasePanel* panel = self.get())
                                     panel->ApplySafeSize(channel.safeSize);
                             }));
}

void BasePanel::ApplySafeSize(int safeSize) {
    if (!formTransForm) return;
    const float inset = static_cast<float>(safeSize);
    if (IsPortrait) {
        hight = safeSize;
        formTransForm->SetOffsetMin({0.0f, inset});
        formTransForm->SetOffsetMax({0.0f, -inset});
    } else {
        width = safeSize;
        // An inset of 40 gives the offsets (40, 0) and (-40, 0), pulling in both sides by the same
        // amount; the vertical offsets become 0 whatever the layout had.
        formTransForm->SetOffsetMin({inset, 0.0f});
        formTransForm->SetOffsetMax({-inset, 0.0f});
    }
}

void BasePanel::Start() {
    // Init comes first, so a derived panel can still fill buttons or set OpenButtnAnime there and
    // have the pop-in follow it.
    Init();
    ButtonsAnime();
}

void BasePanel::ButtonsAnime() {
    if (buttons.empty() || !OpenButtnAnime) return;
    for (const auto& button : buttons)
        if (button) button->transform().localScale = glm::vec3(0.0f);
    for (const auto& button : buttons) {
        if (!button) continue;
        engine::Ref<engine::GameObject> popped = button;
        tween::Scale(button.get(), 1.0f, fadeTime)
            .SetEase(tween::Ease::OutBounce)
            .OnComplete([popped] {
                // ButtonAnime takes the button's scale as its base when it starts, so it is added
                // only after the pop-in has reached 1; added earlier, it would pulse around a
                // scale near 0.
                if (popped && !popped->GetComponent<ButtonAnime>())
                    popped->AddComponent<ButtonAnime>();
            });
    }
}

// ---- Show and hide ----------------------------------------------------------------

void BasePanel::ShowPanel() {
    PanelFadeIn();
}

void BasePanel::HidePanel(std::function<void()> callback) {
    PanelFadeOut();
    hideCellBack = std::move(callback);
}

// Does not stop a running fade-out: call CancelFadeOut first when reopening a panel that is
// closing, or that fade's completion deactivates the panel just shown.
void BasePanel::PanelFadeIn() {
    gameObject().SetActive(true);
    SetAlpha(canvasGroup, 0.0f);
    SetAlpha(panelCanvasGroup, 0.0f);
    if (engine::GameObject* body = form()) {
        body->transform().localPosition = glm::vec3(0.0f);
        tween::Sequence pop = tween::NewSequence().SetUpdate(true);
        // The first step starts from the form's current scale, which is 0 after a completed
        // fade-out.
        pop.Append(tween::Scale(body, 1.5f, 0.1f))
            .Append(tween::Scale(body, 0.8f, 0.12f))
            .Append(tween::Scale(body, 1.0f, 0.1f));
    }
    FadeGroup(canvasGroup, 1.0f, 0.3f);
    FadeGroup(panelCanvasGroup, 1.0f, 0.3f);
}

void BasePanel::PanelFadeOut() {
    SetAlpha(canvasGroup, 1.0f);
    if (engine::GameObject* body = form()) {
        body->transform().localPosition = glm::vec3(0.0f);
        fadeOutMove_ =
            tween::LocalMoveY(body, -1100.0f, 0.5f).SetEase(tween::Ease::OutQuint).SetUpdate(true);
        body->transform().localScale = glm::vec3(1.0f);
        fadeOutScale_ = tween::Scale(body, 0.0f, 0.3f).SetUpdate(true);
    }
    engine::Ref<BasePanel> self(this);
    // The slide and shrink run beside this sequence, not inside it. Its 0.5 s equals the slide,
    // the longer of the two, so the panel is deactivated only when the form's motion is due to be
    // over.
    fadeOut_ = tween::NewSequence(this).SetUpdate(true);
    fadeOut_.Append(FadeGroup(canvasGroup, 0.0f, 0.5f))
        .Join(FadeGroup(panelCanvasGroup, 0.0f, 0.5f));
    fadeOut_.OnComplete([self] {
        BasePanel* panel = self.get();
        if (!panel) return;
        panel->gameObject().SetActive(false);
        if (panel->hideCellBack) panel->hideCellBack();
    });
}

void BasePanel::CancelFadeOut() {
    // With no fade-out running nothing is touched, so a panel that is already hidden keeps its
    // state.
    if (!IsFadingOut()) return;
    // All three are killed before the values below are reset; a live tween would overwrite them on
    // its next step.
    fadeOut_.Kill();
    fadeOutMove_.Kill();
    fadeOutScale_.Kill();
    hideCellBack = nullptr;
    SetAlpha(canvasGroup, 1.0f);
    SetAlpha(panelCanvasGroup, 1.0f);
    if (engine::GameObject* body = form()) {
        body->transform().localPosition = glm::vec3(0.0f);
        body->transform().localScale = glm::vec3(1.0f);
    }
}
