#pragma once
// A world for the missions: the game's components, UI, tweens, physics, null
// audio, the test host, the HUD (GamePanel) and stand-ins for the result and
// pause dialogs. Frames are 1/64 s, which float time counts exactly, so a
// countdown reaches its marks on a known frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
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

namespace {

class StandInPanel : public BasePanel {
protected:
    void Init() override {}
};
class PausePanel final : public StandInPanel {
    ENGINE_COMPONENT(PausePanel)
};
class LostPanel final : public StandInPanel {
    ENGINE_COMPONENT(LostPanel)
};
class WinPanel final : public StandInPanel {
    ENGINE_COMPONENT(WinPanel)
};

/// "UI/" + the class name of T: the panel on a root with a body and a form.
template <class T>
void RegisterStandIn(engine::Engine& engine) {
    const std::string name(T().TypeName());
    engine.resources().RegisterTemplate("UI/" + name, [name](engine::Engine& e) {
        auto element = [&e](const std::string& elementName, engine::GameObject* parent) {
            engine::GameObject* object = e.CreateTemplate(elementName, parent);
            object->AddComponent<engine::ui::RectTransform>()->anchorMax = glm::vec2(1.0f);
            return object;
        };
        engine::GameObject* root = element(name, nullptr);
        T* panel = root->template AddComponent<T>();
        panel->formTransForm = element("form", element("body", root))
                                   ->template GetComponent<engine::ui::RectTransform>();
        return root;
    });
}

}  // namespace

class MissionWorld : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 64.0;

    MissionWorld() {
        engine::Log::SetStderrEnabled(false);
        RegisterFrameworkComponents();
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        RegisterNativeAdViews(engine);
        engine::tween::Install(engine);
        engine::ui::Install(engine);
        engine::InstallAudio(engine, {engine::AudioOutput::Null, false});
        engine::PhysicsWorld::Install(engine);
        engine::InstallAnimation(engine);
        GameTags::Register(engine.tags());
        for (const char* prefab : {"Prefabs/DPrivacyPolicy", "Prefabs/ZoOperate"})
            engine.resources().RegisterTemplate(prefab, [prefab](engine::Engine& e) {
                return e.CreateTemplate(std::string(prefab).substr(8));
            });
        RegisterStandIn<PausePanel>(engine);
        RegisterStandIn<LostPanel>(engine);
        RegisterStandIn<WinPanel>(engine);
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
