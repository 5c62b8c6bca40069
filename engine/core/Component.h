#pragma once
// Component: behaviour attached to a GameObject. The engine calls the virtual
// hooks below; the order is written down in Engine.h ("Lifecycle").
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "Fields.h"
#include "Object.h"
#include "Routine.h"

namespace engine {

class ComponentList;
class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies `enabled` only; the copy is attached anew
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    bool attached() const { return owner_ != nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    /// The class name, without namespace (set by ENGINE_COMPONENT).
    virtual std::string_view TypeName() const = 0;
    /// A copy for Instantiate (set by ENGINE_COMPONENT).
    virtual std::shared_ptr<Component> Clone() const = 0;
    /// The frame callbacks the class overrides (set by ENGINE_COMPONENT; all of them
    /// otherwise): the engine visits a component only in the steps it takes part in.
    enum FrameCallback : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    virtual unsigned FrameCallbacks() const { return kFixedUpdate | kUpdate | kLateUpdate; }
    template <class Fixed, class Update, class Late>
    static constexpr unsigned FrameCallbackMask() {
        using Own = void (Component::*)();
        return (std::is_same_v<Fixed, Own> ? 0u : kFixedUpdate) |
               (std::is_same_v<Update, Own> ? 0u : kUpdate) |
               (std::is_same_v<Late, Own> ? 0u : kLateUpdate);
    }
    /// Named fields for layout binding and reference remapping.
    virtual void VisitFields(FieldVisitor&) {}
    /// Host messages and animation events by name: return true if `method` is
    /// one of this component's operations (usually through a MethodTable).
    virtual bool ReceiveMessage(std::string_view /*method*/, const std::string& /*argument*/) {
        return false;
    }

    // Routines (coroutines) owned by this component. They end when the object is
    // deactivated or destroyed; starting one on an inactive object logs and does nothing.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Timed calls in scaled game time. They keep running while the object is
    // inactive and end when the component is destroyed.
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class ComponentList;
    friend class Engine;
    friend class GameObject;

    // The engine's frame lists this component is in (see core/internal/ComponentList.h).
    enum ListId { kFixedList, kUpdateList, kLateList, kStartList, kTypeList, kListCount };
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    struct State {
        bool awakened = false;
        bool enableCalled = false;  // OnEnable ran and OnDisable has not
        bool started = false;
        bool destroyed = false;
    };
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    State state_;
    uint64_t worldOrder_ = 0;  // when it joined the world: the order of every frame step
    std::array<uint32_t, kListCount> listSlots_{kNoSlot, kNoSlot, kNoSlot, kNoSlot, kNoSlot};
};

}  // namespace engine

/// Put in the body of every concrete component class (it also tells the engine
/// which frame callbacks the class overrides).
#define ENGINE_COMPONENT(ClassName)                                                               \
public:                                                                                           \
    std::string_view TypeName() const override {                                                  \
        return #ClassName;                                                                        \
    }                                                                                             \
    std::shared_ptr<engine::Component> Clone() const override {                                   \
        return std::make_shared<ClassName>(*this);                                                \
    }                                                                                             \
    unsigned FrameCallbacks() const override {                                                    \
        return FrameCallbackMask<decltype(&ClassName::FixedUpdate), decltype(&ClassName::Update), \
                                 decltype(&ClassName::LateUpdate)>();                             \
    }                                                                                             \
                                                                                                  \
public:
