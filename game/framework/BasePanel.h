#pragma once
// BasePanel: the root component of every screen. Its layout is the resource
// "UI/" + class name; UIManager creates, shows and hides it (never call these
// steps yourself except from a derived panel).
//
// Life of one instance:
//   creation (Awake)  opacity groups of the root and its first child (added when
//                     missing); asks the host for the channel record and insets
//                     the form by its safeSize
//   ShowPanel()       PanelFadeIn (panels that "activate at once" only activate)
//   start (Start)     Init(), then ButtonsAnime() — next frame after the first show
//   HidePanel(done)   PanelFadeOut; `done` runs when it completes (0.5 s, real time)
//
// All show and hide tweens run on unscaled time, so panels animate while the
// game is paused; the buttons pop-in follows the time scale.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class BasePanel : public engine::Component {
public:
    bool OpenButtnAnime = false;  // pop the buttons in on the first frame
    float fadeTime = 1.0f;        // seconds of each button's pop-in (game time)
    engine::Ref<engine::ui::RectTransform>
        rectTransform;  // the panel's own rectangle; not used here
    engine::Ref<engine::ui::RectTransform>
        formTransForm;        // the dialog body: pops, slides, gets the inset
    bool IsPortrait = false;  // orientation of the safe-area inset; the game is landscape
    std::vector<engine::Ref<engine::GameObject>> buttons;   // popped in when OpenButtnAnime
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;       // of the panel's first child
    engine::Ref<engine::ui::CanvasGroup> panelCanvasGroup;  // of the panel root
    std::function<void()> hideCellBack;                     // runs when the fade-out completes

    /// Plays the show animation (PanelFadeIn).
    virtual void ShowPanel();
    /// Plays the hide animation (PanelFadeOut) and keeps `callback` for its end.
    virtual void HidePanel(std::function<void()> callback);

    /// Activates; pops the form (1.5, 0.8, 1.0 in 0.1 + 0.12 + 0.1 s) and fades both
    /// opacity groups from 0 to 1 in 0.3 s.
    void PanelFadeIn();
    /// Slides the form down to y -1100 (0.5 s, out-quint), shrinks it to 0 (0.3 s) and
    /// fades both opacity groups to 0 in 0.5 s; then deactivates and runs hideCellBack.
    void PanelFadeOut();

    /// True while a fade-out started by PanelFadeOut runs.
    bool IsFadingOut() const { return fadeOut_.IsActive(); }
    /// Stops a running fade-out before it completes: hideCellBack is dropped and
    /// the panel is back at rest (opaque, form at its place and full size).
    void CancelFadeOut();

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

    /// Wires the buttons and fills the texts; runs once per instance, on its first frame.
    virtual void Init() = 0;
    /// Pops every button of `buttons` in (scale 0 to 1, out-bounce, fadeTime s, game
    /// time) when OpenButtnAnime; each gets a ButtonAnime once it is in.
    void ButtonsAnime();

    int hight = 0;  // last safe-area inset applied in portrait, layout pixels
    int width = 0;  // last safe-area inset applied in landscape, layout pixels

private:
    void ApplySafeSize(int safeSize);
    engine::GameObject* form() const;

    engine::tween::Sequence fadeOut_;
    engine::tween::Tween fadeOutMove_;
    engine::tween::Tween fadeOutScale_;
};
