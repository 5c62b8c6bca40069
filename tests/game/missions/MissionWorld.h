#pragma once
// A world for the missions: the services of a level (../hero/LevelServices.h:
// the game's components, UI, tweens, physics, null audio, stand-ins for the
// result and pause dialogs), the native ad views, the test host and the HUD
// (GamePanel). Frames are 1/64 s, which float time counts exactly, so a
// countdown reaches its marks on a known frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../hero/LevelServices.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerProcessor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/GameScenes.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/NativeAdViews.h"
#include "hosts/test/TestHost.h"

class MissionWorld : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 64.0;

    MissionWorld() {
        InstallLevelServices(engine);
        RegisterNativeAdViews(engine);
        GameTags::Register(engine.tags());
        engine.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    }

    void Frame() { engine.RunFrame(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    /// Runs whole frames for `seconds` (rounded to frames).
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    bool Showing(const char* panel) {
        BasePanel* found = UIManager::Instance().FindPanel(panel);
        return found && found->gameObject().activeSelf();
    }
    GamePanel* ShowHud() { return UIManager::Instance().ShowPanel<GamePanel>(); }

    /// A living enemy as the census sees it: a body with an active "Surrender" child.
    engine::GameObject* Enemy(engine::GameObject* parent = nullptr) {
        engine::GameObject* body = engine.CreateGameObject("Enemy", parent);
        body->SetTag("Enemy");
        engine.CreateGameObject("Surrender", body)->SetTag("Surrender");
        return body;
    }
    static void Kill(engine::GameObject* enemy) {
        enemy->transform().Find("Surrender")->SetActive(false);
    }

    engine::Engine engine;
    std::shared_ptr<TestHost> host = TestHost::Install(engine);
};
