#pragma once
// GamePanel: the in-game HUD. Buttons for pause, punch, kick, throw, the
// special attack, jump and flight (each acts on pointer-down), the health bar
// and the countdown text; the two joysticks ("MoveBar", "ShootBar") sit in its
// layout too. It activates at once when shown.
//
// Flight belongs to the HUD: the fly button shows while the hero is airborne;
// pressing it swaps the action buttons for rise and sink, and from then on the
// HUD holds the height (flyPostion) the hero's controller pins it to. Each
// physics step: grounded hides the fly button, airborne keeps flyPostion at the
// hero's height and shows it; rise / sink move flyPostion by flySpeed × Δ; sinking
// onto ground lands (flight off); flyPostion never exceeds 30.
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameScene.h"
#include "game/webinput/GameButton.h"

class PlayerScript;

class GamePanel final : public BasePanel {
    ENGINE_COMPONENT(GamePanel)

public:
    static constexpr float kFlyCeiling = 30.0f;

    engine::Ref<GameButton> pauseBtn;
    engine::Ref<GameButton> punchBtn;
    engine::Ref<GameButton> fireBtn;  // special attack 2
    engine::Ref<GameButton> topBtn;   // throw spinners
    engine::Ref<GameButton> kickBtn;
    engine::Ref<GameButton> jumpBtn;
    engine::Ref<GameButton> flyBtn;            // visible only while airborne
    engine::Ref<GameButton> flyUpBtn;          // rise while held; visible only while flying
    engine::Ref<GameButton> flyDownBtn;        // sink while held; visible only while flying
    engine::Ref<engine::ui::Slider> heathBar;  // hero health, 0..100
    engine::Ref<engine::ui::Text> timeText;    // mission countdown
    engine::Ref<GameScene> gameScene;          // found on init
    bool isUp = false;
    bool isDown = false;
    bool flying = false;
    float flySpeed = 10.0f;   // units per second, and the horizontal factor while flying
    float flyPostion = 1.0f;  // flight height imposed on the hero while flying

    /// Activates at once.
    void ShowPanel() override;
    /// Deactivates at once, then the base hide.
    void HidePanel(std::function<void()> callback) override;
    /// While flying: action buttons hidden, rise and sink shown; otherwise the reverse.
    void flyFunction();

    // The button actions (what each button's pointer events do).
    void OnPause();
    void OnKick();
    void OnPunch();
    void OnTop();
    void OnFire();
    void OnJump();
    void OnFly();
    void SetUp(bool held) { isUp = held; }
    void SetDown(bool held) { isDown = held; }

    /// The active hero's PlayerScript, or nullptr.
    PlayerScript* hero() const;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
    void FixedUpdate() override;
};
