/*
 * Turns button presses into calls on the hero and keeps the state of flight. Init wires the
 * buttons to the On... methods, which look the hero up anew on each press and do nothing without
 * one. OnFly starts flight, FixedUpdate moves the flight height and ends flight on landing, and
 * both call flyFunction to bring the buttons in line with the flying flag.
 */
#include "game/gameplay/hero/GamePanel.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/framework/BKMusic.h"
#include "game/framework/GameScene.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/hero/RunPlayerController.h"

void GamePanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("pauseBtn", pauseBtn);
    visitor.Field("punchBtn", punchBtn);
    visitor.Field("fireBtn", fireBtn);
    visitor.Field("topBtn", topBtn);
    visitor.Field("kickBtn", kickBtn);
    visitor.Field("jumpBtn", jumpBtn);
    visitor.Field("flyBtn", flyBtn);
    visitor.Field("flyUpBtn", flyUpBtn);
    visitor.Field("flyDownBtn", flyDownBtn);
    visitor.Field("heathBar", heathBar);
    visitor.Field("timeText", timeText);
    visitor.Field("isUp", isUp);
    visitor.Field("isDown", isDown);
}

void GamePanel::ShowPanel() {
    gameObject().SetActive(true);
}

void GamePanel::HidePanel(std::function<void()> callback) {
    gameObject().SetActive(false);
    BasePanel::HidePanel(std::move(callback));
}

PlayerScript* GamePanel::hero() const {
    if (!gameScene) return nullptr;
    // The cast gives null when the scene's script is absent or of another type, so callers check
    // the result.
    return dynamic_cast<PlayerScript*>(gameScene->playerScript.get());
}

void GamePanel::Init() {
    gameScene = engine().FindObjectOfType<GameScene>();
    // Buttons left unwired are skipped. The handlers hold a bare pointer to this panel, so they
    // must not fire once it is gone.
    const auto onDown = [](const engine::Ref<GameButton>& button, auto action) {
        if (button) button->onPointerDown.Add(action);
    };
    onDown(pauseBtn, [this] { OnPause(); });
    onDown(kickBtn, [this] { OnKick(); });
    onDown(punchBtn, [this] { OnPunch(); });
    onDown(topBtn, [this] { OnTop(); });
    onDown(fireBtn, [this] { OnFire(); });
    onDown(jumpBtn, [this] { OnJump(); });
    onDown(flyBtn, [this] { OnFly(); });
    onDown(flyUpBtn, [this] { SetUp(true); });
    onDown(flyDownBtn, [this] { SetDown(true); });
    if (flyUpBtn) flyUpBtn->onPointerUp.Add([this] { SetUp(false); });
    if (flyDownBtn) flyDownBtn->onPointerUp.Add([this] { SetDown(false); });
}

void GamePanel::OnPause() {
    UIManager::Instance().ShowPanel("PausePanel");
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

void GamePanel::OnKick() {
    if (PlayerScript* player = hero()) player->Kick();
}

void GamePanel::OnPunch() {
    if (PlayerScript* player = hero()) player->Punch();
}

void GamePanel::OnTop() {
    if (PlayerScript* player = hero()) player->animate();
}

void GamePanel::OnFire() {
    if (PlayerScript* player = hero()) player->MajicEffect1(2);
}

void GamePanel::OnJump() {
    if (RunPlayerController* controller = RunPlayerController::instance.get())
        controller->ButtonJump();
    if (PlayerScript* player = hero()) player->Jump();
}

void GamePanel::OnFly() {
    // Set before flyFunction, which reads it to choose the buttons.
    flying = true;
    if (PlayerScript* player = hero())
        if (player->anim) player->anim->SetBool("Fly", true);
    flyFunction();
}

void GamePanel::flyFunction() {
    // The pause and fly buttons are in neither list: pause is left alone, and FixedUpdate shows or
    // hides the fly button.
    for (const auto* button : {&fireBtn, &jumpBtn, &punchBtn, &kickBtn, &topBtn})
        if (*button) (*button)->gameObject().SetActive(!flying);
    for (const auto* button : {&flyUpBtn, &flyDownBtn})
        if (*button) (*button)->gameObject().SetActive(flying);
}

void GamePanel::FixedUpdate() {
    RunPlayerController* controller = RunPlayerController::instance.get();
    if (!controller) return;
    const float delta = engine().time().fixedDeltaTime;
    if (controller->PlayerOnTheGrounded) {
        if (flyBtn) flyBtn->gameObject().SetActive(false);
    } else {
        // The height restarts from the hero's real position on each airborne step, and rise or
        // sink is added on top: at 12, with speed 10 and a 0.02 s step, rising asks for 12.2.
        flyPostion = controller->transform().position().y;
        if (flyBtn) flyBtn->gameObject().SetActive(true);
    }
    if (isUp) flyPostion += flySpeed * delta;
    if (isDown) {
        flyPostion -= flySpeed * delta;
        if (controller->PlayerOnTheGrounded) {
            // Clearing the held flag stops the height from falling further while the finger is
            // still down; sinking again takes a new press. Landing is handled only while sinking,
            // so touching ground otherwise leaves flying as it is.
            isDown = false;
            flying = false;
            if (PlayerScript* player = hero())
                if (player->anim) player->anim->SetBool("Fly", false);
            flyFunction();
        }
    }
    // Clamped last, after both moves, so a step from 29.9 to 30.1 ends at 30. There is no lower
    // bound here.
    flyPostion = std::min(flyPostion, kFlyCeiling);
}
