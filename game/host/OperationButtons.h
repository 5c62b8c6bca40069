#pragma once
// Buttons bound to an operation and to no field are named after the operation
// ("ZoPP/onEnter", "LevelPanel/PageNext"). WireOperationButtons finds each
// such button below the owner's object (any depth, inactive ones too) and makes
// its click call the operation on the owner.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

/// The first descendant of `root` named `name` (depth first), or nullptr.
inline engine::GameObject* FindDescendant(const engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.transform().children()) {
        if (child->name == name) return child;
        if (engine::GameObject* below = FindDescendant(*child, name)) return below;
    }
    return nullptr;
}

template <class Owner>
void WireOperationButtons(
    Owner& owner,
    std::initializer_list<std::pair<std::string_view, void (Owner::*)()>> operations) {
    for (const auto& [name, operation] : operations) {
        engine::GameObject* found = FindDescendant(owner.gameObject(), name);
        auto* button = found ? found->template GetComponent<engine::ui::Button>() : nullptr;
        if (!button) {
            engine::Log::Warn(std::string(owner.TypeName()) + ": no button '" + std::string(name) +
                              "' in the layout");
            continue;
        }
        engine::Ref<Owner> self(&owner);
        auto call = operation;
        button->onClick.Add([self, call] {
            if (Owner* target = self.get()) (target->*call)();
        });
    }
}
