#pragma once
// ComponentFactory: makes components by class name for layouts. The toolkit's
// own components are known from the start; game code registers its classes
// before their layouts load:
//
//   engine::ui::ComponentFactory::Register<MainPanel>();   // under its TypeName()
//
// The registry is a table of types for the whole program, like the classes
// themselves; registering a name again replaces its maker.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class ComponentFactory {
public:
    using Maker = std::function<std::shared_ptr<Component>()>;

    static void Register(std::string className, Maker maker);
    /// Registers T under its own class name (T().TypeName()).
    template <class T>
    static void Register() {
        Register(std::string(T().TypeName()), [] { return std::make_shared<T>(); });
    }
    /// A new component of the class, or nullptr when the name is unknown.
    static std::shared_ptr<Component> Create(std::string_view className);
    static bool Has(std::string_view className);
    /// Every registered name, sorted (for error messages).
    static std::vector<std::string> Names();
};

}  // namespace engine::ui
