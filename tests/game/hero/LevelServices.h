#pragma once
// What every level-scene fixture installs: the game's components and content,
// tweens, UI, null audio, physics and animation, the host-bridge prefabs, and
// stand-ins for the result and pause dialogs (internal to each test file, so
// that they never meet the game's own classes).
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameScenes.h"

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

/// Registers "UI/" + the class name of T: the panel on a root with a body and a form.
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
        engine::GameObject* body = element("body", root);
        panel->formTransForm =
            element("form", body)->template GetComponent<engine::ui::RectTransform>();
        return root;
    });
}

/// Quiet log, the game's components and content, the engine's services (audio silent),
/// the privacy and operate prefabs as empty objects, and the three stand-in dialogs.
inline void InstallLevelServices(engine::Engine& engine) {
    engine::Log::SetStderrEnabled(false);
    RegisterFrameworkComponents();
    engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
    engine::tween::Install(engine);
    engine::ui::Install(engine);
    engine::InstallAudio(engine, {engine::AudioOutput::Null, false});
    engine::PhysicsWorld::Install(engine);
    engine::InstallAnimation(engine);
    for (const char* prefab : {"Prefabs/DPrivacyPolicy", "Prefabs/ZoOperate"})
        engine.resources().RegisterTemplate(prefab, [prefab](engine::Engine& e) {
            return e.CreateTemplate(std::string(prefab).substr(8));
        });
    RegisterStandIn<PausePanel>(engine);
    RegisterStandIn<LostPanel>(engine);
    RegisterStandIn<WinPanel>(engine);
}

}  // namespace
