#pragma once
// Delivery of pointer events to the components of an object (and bubbling to
// the nearest ancestor that handles them). Used by the input module; game code
// may use it to forward an event.
//
//   ui::events::ExecuteHierarchy<ui::IPointerDownHandler>(
//       hit, [&](ui::IPointerDownHandler& h) { h.OnPointerDown(data); });
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui::events {

/// True when an active and enabled component of `object` implements Handler.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components())
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return true;
    return false;
}

/// `start` or its nearest ancestor that has a Handler, else nullptr.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* at = start; at; at = at->transform().parent())
        if (HasHandler<Handler>(*at)) return at;
    return nullptr;
}

/// Calls `call(handler)` on every active and enabled Handler of `target`;
/// returns whether there was one.
template <class Handler, class Call>
bool Execute(GameObject* target, Call&& call) {
    if (!target) return false;
    const auto components = target->components();  // handlers may add or remove components
    bool handled = false;
    for (const auto& component : components) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (!handler || !component->IsActiveAndEnabled()) continue;
        call(*handler);
        handled = true;
    }
    return handled;
}

/// Executes on `start` or its nearest ancestor that handles it; returns that object or nullptr.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (!target) return nullptr;
    Execute<Handler>(target, call);
    return target;
}

}  // namespace engine::ui::events
