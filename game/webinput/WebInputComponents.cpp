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

namespace {
template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterWebInputComponents() {
    RegisterClass<ZorWebGLTouchInputOverride>();
    RegisterClass<JoystickWebGL>();
    RegisterClass<VariableJoystickWebGL>();
    RegisterClass<VariableJoystickShootWebGL>();
}

void AddWebTouchFeed(engine::GameObject& canvas) {
    for (engine::ui::InputModule* module :
         canvas.GetComponentsInChildren<engine::ui::InputModule>(true)) {
        engine::GameObject& object = module->gameObject();
        if (object.name != "EventSystem" || object.GetComponent<ZorWebGLTouchInputOverride>())
            continue;
        object.AddComponent<ZorWebGLTouchInputOverride>();
        return;
    }
}
