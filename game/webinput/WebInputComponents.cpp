/*
 * Registers the web-input components with the UI's factory and attaches the touch feed to a
 * canvas's input module object.
 */
#include "game/webinput/WebInputComponents.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentFactory.h"
#include "engine/ui/InputModule.h"
#include "game/webinput/JoystickWebGL.h"
#include "game/webinput/VariableJoystickShootWebGL.h"
#include "game/webinput/VariableJoystickWebGL.h"
#include "game/webinput/ZorWebGLTouchInputOverride.h"

void RegisterWebInputComponents() {
    engine::ui::ComponentFactory::Register<ZorWebGLTouchInputOverride>();
    engine::ui::ComponentFactory::Register<JoystickWebGL>();
    engine::ui::ComponentFactory::Register<VariableJoystickWebGL>();
    engine::ui::ComponentFactory::Register<VariableJoystickShootWebGL>();
}

void AddWebTouchFeed(engine::GameObject& canvas) {
    for (engine::ui::InputModule* module :
         canvas.GetComponentsInChildren<engine::ui::InputModule>(true)) {
        engine::GameObject& object = module->gameObject();
        // Skipping an object that already has a feed keeps a repeated call from adding a second
        // one to it.
        if (object.name != "EventSystem" || object.GetComponent<ZorWebGLTouchInputOverride>())
            continue;
        object.AddComponent<ZorWebGLTouchInputOverride>();
        // At most one feed is added per call, even if several modules below the canvas would
        // match.
        return;
    }
}
