#pragma once
// A level scene as the game builds it — city, heroes, camera rig, HUD — with
// the services of LevelServices.h (physics, animation, UI, null audio, stand-ins
// for the result and pause dialogs) and the test host. Time advances only
// through the engine's clock; Step() runs one frame of exactly one physics step
// (0.02 s).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelServices.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerProcessor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTools.h"
#include "game/framework/GameScenes.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/hero/RunPlayerController.h"
#include "game/host/ClientIdeMessage.h"
#include "hosts/test/TestHost.h"

class HeroLevel : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    HeroLevel() {
        InstallLevelServices(engine);
        pointer = std::make_unique<engine::ui::PointerProcessor>(
            *engine.Service<engine::ui::EventSystem>());
        RegisterGameScenes(engine);
        engine.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        engine.LoadScene("Level1");
        Frames(3);
        controller = RunPlayerController::instance.get();
        hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
        if (controller) player = controller->gameObject().GetComponent<PlayerScript>();
    }

    void SetUp() override {
        ASSERT_EQ(engine.activeSceneName(), "Level1");
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(player->anim);
        // Settle on the ground.
        Seconds(0.5);
        ASSERT_TRUE(controller->PlayerOnTheGrounded);
    }

    /// One frame holding exactly one physics step.
    void Step() { engine.RunFrame(kStep); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 60.0);
    }
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }

    /// Holds or releases a key of the UI's input (the joysticks' keyboard control).
    void Hold(engine::ui::Key key, bool down) {
        engine::ui::Find(engine)->input().key(key).held = down;
    }

    glm::vec3 HeroPosition() const { return controller->transform().position(); }
    std::string State() const { return player->anim->currentStateName(); }
    engine::GameObject* Effect(int number) const { return player->EffectObject(number); }
    bool EffectOn(int number) const { return Effect(number)->activeSelf(); }
    bool PanelShowing(const char* name) {
        BasePanel* panel = UIManager::Instance().FindPanel(name);
        return panel && panel->gameObject().activeSelf();
    }

    /// Presses a HUD element through the event system without releasing it.
    engine::ui::PointerProcessor& Press(const std::string& path) {
        engine::GameObject* element = engine::ui::tools::FindByPath(engine, path);
        EXPECT_NE(element, nullptr) << path;
        engine::ui::Find(engine)->RefreshLayout();
        pressedAt = engine::ui::RectangleCenterOnScreen(
            *element->GetComponent<engine::ui::RectTransform>());
        pointer->Press(1, pressedAt);
        return *pointer;
    }
    void Release() { pointer->Release(1, pressedAt, true); }

    engine::Engine engine;
    std::shared_ptr<TestHost> host = TestHost::Install(engine);
    RunPlayerController* controller = nullptr;
    PlayerScript* player = nullptr;
    GamePanel* hud = nullptr;
    std::unique_ptr<engine::ui::PointerProcessor> pointer;
    glm::vec2 pressedAt{0.0f};
};
