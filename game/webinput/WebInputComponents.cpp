#include "game/webinput/WebInputComponents.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ComponentFactory.h"
#include "engine/ui/InputModule.h"
#include "game/webinput/JoystickWebGL.h"
#include "game/webinput/VariableJoystickShootWebGL.h"
#include "game/webinput/VariableJoystickWebGL.h"
#include "game/webinput/ZorWebGLTouchInputOverride.h"

namespace {
/// The "EventSystem" object below `canvas` whose input module has no feed yet.
engine::GameObject* FeedlessEventSystem(engine::GameObject& canvas) {
    for (engine::ui::InputModule* module :
         canvas.GetComponentsInChildren<engine::ui::InputModule>(true)) {
        engine::GameObject& object = module->gameObject();
        if (object.name == "EventSystem" && !object.GetComponent<ZorWebGLTouchInputOverride>())
            return &object;
    }
    return nullptr;
}
}  // namespace

void RegisterWebInputComponents() {
    engine::ui::ComponentFactory::Register<ZorWebGLTouchInputOverride>();
    engine::ui::ComponentFactory::Register<JoystickWebGL>();
    engine::ui::ComponentFactory::Register<VariableJoystickWebGL>();
    engine::ui::ComponentFactory::Register<VariableJoystickShootWebGL>();
}

void AddWebTouchFeed(engine::GameObject& canvas) {
    engine::GameObject* events = FeedlessEventSystem(canvas);
    if (!events) return;
    ZorWebGLTouchInputOverride* feed = events->AddComponent<ZorWebGLTouchInputOverride>();
    if (ZorWebGLTouchInputOverride::_instance() == feed) return;
    // Another screen's feed is the page's one for now, so this one removed itself
    // (one feed at a time). When the scene of that screen is gone, this canvas
    // (a lasting one, such as the panels' canvas) takes the page's fingers.
    engine::Engine& engine = canvas.engine();
    auto listener = std::make_shared<int>(0);
    *listener = engine.sceneLoaded().Add(
        [&engine, listener, lasting = engine::Ref<engine::GameObject>(&canvas)](const std::string&,
                                                                                int) {
            if (!lasting) {
                engine.sceneLoaded().Remove(*listener);
                return;
            }
            if (ZorWebGLTouchInputOverride::_instance()) return;
            engine.sceneLoaded().Remove(*listener);
            AddWebTouchFeed(*lasting);
        });
}
