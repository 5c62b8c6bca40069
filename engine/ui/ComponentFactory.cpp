/*
 * Maps class names to functions that make components. The lookups and Register all go through
 * TheRegistry, which fills in the built-in classes on first use. Create then runs the stored
 * maker, so each call for a built-in name yields a new object.
 */
#include "ComponentFactory.h"

#include <map>

#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "CanvasScaler.h"
#include "ContentSizeFitter.h"
#include "GraphicRaycaster.h"
#include "Image.h"
#include "InputModule.h"
#include "Joystick.h"
#include "Mask.h"
#include "ModelView.h"
#include "RectTransform.h"
#include "ScrollRect.h"
#include "Slider.h"
#include "Text.h"

namespace engine::ui {

namespace {
using Registry = std::map<std::string, ComponentFactory::Maker, std::less<>>;

// T must be default-constructible and convertible to Component through a shared_ptr.
template <class T>
void Add(Registry& registry, const char* name) {
    registry[name] = [] { return std::make_shared<T>(); };
}

Registry& TheRegistry() {
    // A function-local static is built on the first call, so a Register made during static
    // initialisation of another file still finds the built-in entries and can replace them.
    static Registry registry = [] {
        Registry builtIn;
        Add<Button>(builtIn, "Button");
        Add<Canvas>(builtIn, "Canvas");
        Add<CanvasGroup>(builtIn, "CanvasGroup");
        Add<CanvasScaler>(builtIn, "CanvasScaler");
        Add<ContentSizeFitter>(builtIn, "ContentSizeFitter");
        Add<GraphicRaycaster>(builtIn, "GraphicRaycaster");
        Add<Image>(builtIn, "Image");
        Add<InputModule>(builtIn, "InputModule");
        Add<Joystick>(builtIn, "Joystick");
        Add<Mask>(builtIn, "Mask");
        Add<ModelView>(builtIn, "ModelView");
        Add<RectTransform>(builtIn, "RectTransform");
        Add<ScrollRect>(builtIn, "ScrollRect");
        Add<Slider>(builtIn, "Slider");
        Add<Text>(builtIn, "Text");
        return builtIn;
    }();
    return registry;
}
}  // namespace

void ComponentFactory::Register(std::string className, Maker maker) {
    TheRegistry()[std::move(className)] = std::move(maker);
}

std::shared_ptr<Component> ComponentFactory::Create(std::string_view className) {
    // The transparent std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto found = TheRegistry().find(className);
    return found == TheRegistry().end() ? nullptr : found->second();
}

bool ComponentFactory::Has(std::string_view className) {
    return TheRegistry().count(className) > 0;
}

// Sorted because std::map iterates in key order.
std::vector<std::string> ComponentFactory::Names() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : TheRegistry()) names.push_back(name);
    return names;
}

}  // namespace engine::ui
