/*
 * Polls the keyboard every frame and calls the GamePanel handlers behind the touch buttons. The
 * panel is looked up afresh each time instead of being kept, so a panel that is absent or inactive
 * simply means no key acts. Presses depend on the matching button being visible, releases do not.
 */
#include "game/gameplay/hero/HeroKeys.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"

namespace {
using engine::platform::Key;
}

void HeroKeys::Update() {
    auto* platform = engine().Service<engine::platform::Platform>();
    auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
    // The cast also gives null when the panel found under that name is of another class.
    if (!platform || !hud || !hud->gameObject().activeInHierarchy()) return;
    const engine::platform::InputState& input = platform->input();
    // A key acts like its button: not while the button is hidden.
    const auto shown = [](const engine::Ref<GameButton>& button) {
        // Testing the hierarchy also catches a button hidden through one of its parents.
        return button && button->gameObject().activeInHierarchy();
    };
    if (input.KeyPressed(Key::Escape) && shown(hud->pauseBtn)) hud->OnPause();
    if (input.KeyPressed(Key::J) && shown(hud->punchBtn)) hud->OnPunch();
    if (input.KeyPressed(Key::K) && shown(hud->kickBtn)) hud->OnKick();
    if (input.KeyPressed(Key::L) && shown(hud->topBtn)) hud->OnTop();
    if (input.KeyPressed(Key::U) && shown(hud->fireBtn)) hud->OnFire();
    if (input.KeyPressed(Key::Space) && shown(hud->jumpBtn)) hud->OnJump();
    if (input.KeyPressed(Key::F) && shown(hud->flyBtn)) hud->OnFly();
    if (input.KeyPressed(Key::R) && shown(hud->flyUpBtn)) hud->SetUp(true);
    // The release is not tied to the button: if it is hidden while R is held, the rise must still
    // end. The same goes for Q below.
    if (input.KeyReleased(Key::R)) hud->SetUp(false);
    if (input.KeyPressed(Key::Q) && shown(hud->flyDownBtn)) hud->SetDown(true);
    if (input.KeyReleased(Key::Q)) hud->SetDown(false);
}
