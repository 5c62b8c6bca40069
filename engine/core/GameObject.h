#pragma once
// GameObject: a named node of the scene with a transform, a tag, a layer, an
// activation flag and a list of components. Created through Engine; owned by
// the engine; reached through Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Object.h"
#include "Transform.h"

namespace engine {

class Component;
class Engine;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name, bool inWorld);
    ~GameObject() override;

    std::string name;
    /// Layer number 0..31 (see Tags for names and masks).
    int layer = 0;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active, and part of the world (not a template).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// Templates (prefabs) live outside the world and receive no callbacks.
    bool inWorld() const { return inWorld_; }
    /// Survives scene loads (set through Engine::DontDestroyOnLoad on a root object).
    bool persistent() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// Attaches an already built component (used by Instantiate and loaders).
    Component* Attach(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from T: its exact type is the only match, a cheaper test.
                if (TypeOf(*c) == typeid(T) && !IsGone(*c)) return static_cast<T*>(c.get());
            } else if (auto* typed = dynamic_cast<T*>(c.get()); typed && !IsGone(*c)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !IsGone(*c))
                found.push_back(typed);
        return found;
    }
    /// Searches this object and then its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : transform_.children())
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// Searches this object and then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->transform_.parent())
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is attached or removed, so that what is learnt from
    /// the list (who listens to what) can be kept until then.
    uint32_t componentsRevision() const { return componentsRevision_; }

    /// Calls `method` on every component of this object that lists it in its
    /// message table; returns how many accepted it.
    int SendMessageToComponents(std::string_view method, const std::string& argument = {});

private:
    friend class Engine;
    friend class Transform;

    static bool IsGone(const Component& component);
    /// The component's own class (Component is only declared here).
    static const std::type_info& TypeOf(const Component& component);
    /// Recomputes the cached active-in-hierarchy flag of this object and its
    /// descendants; called whenever activation, parent or world membership changes.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (GameObject* child : transform_.children())
            child->CollectInChildren(found, includeInactive);
    }

    Engine& engine_;
    Transform transform_{*this};
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool inWorld_;
    bool activeInHierarchy_;
    bool persistent_ = false;
    std::vector<std::shared_ptr<Component>> components_;
    uint32_t componentsRevision_ = 0;
};

template <class T>
bool Ref<T>::AssignFrom(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        Point(&object);
        return true;
    } else {
        T* component = object.template GetComponent<T>();
        if (!component) return false;
        Point(component);
        return true;
    }
}

}  // namespace engine
