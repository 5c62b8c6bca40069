/*
 * Changes a scene node's tag, activation and component list, and tells the engine about each
 * change only when the node is in the world. Own state is updated before the engine is called, so
 * its handlers see the new values and receive the old tag or activation as an argument.
 */
#include "GameObject.h"

#include <utility>

#include "Component.h"
#include "Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName, bool inWorld)
    : name(std::move(objectName)),
      engine_(engine),
      inWorld_(inWorld),
      activeInHierarchy_(inWorld) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = transform_.parent();
    // Reads the parent's cached flag instead of climbing the tree, so a parent must be refreshed
    // before its children; the recursion below keeps that order.
    const bool active = inWorld_ && activeSelf_ && (!parent || parent->activeInHierarchy_);
    activeInHierarchy_ = active;
    for (GameObject* child : transform_.children_) child->RefreshActiveInHierarchy();
}

bool GameObject::persistent() const {
    return transform_.root()->persistent_;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string previous = std::exchange(tag_, std::move(tag));
    if (inWorld_) engine_.OnTagChanged(*this, previous);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (inWorld_) engine_.OnActiveChanged(*this, wasActive);
}

Component* GameObject::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    ++componentsRevision_;
    if (inWorld_) engine_.OnComponentAttached(*raw);
    return raw;
}

bool GameObject::IsGone(const Component& component) {
    return component.state_.destroyed;
}

const std::type_info& GameObject::TypeOf(const Component& component) {
    return typeid(component);
}

int GameObject::SendMessageToComponents(std::string_view method, const std::string& argument) {
    int accepted = 0;
    // The copy holds shared ownership, so a handler may attach or remove components without
    // breaking the loop. The destroyed flag is read just before each call, which skips components
    // destroyed by an earlier handler.
    const auto copy = components_;
    for (const auto& component : copy)
        if (!component->state_.destroyed && component->ReceiveMessage(method, argument)) ++accepted;
    return accepted;
}

}  // namespace engine
