#pragma once
// Object: the base of everything a handle can point at (game objects and
// components). Ref<T>: a weak handle that turns "gone" once its target has been
// destroyed, so holders never dangle.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class GameObject;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&);  // a copy gets a new instance id
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Unique per object for the whole run; never reused.
    uint64_t InstanceId() const { return instanceId_; }
    /// True once Destroy was called on it (the object lives on until the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    uint64_t instanceId_;
    bool destroyPending_ = false;
};

/// Old object -> its copy, built by Instantiate to remap references into a template.
using RemapTable = std::unordered_map<const Object*, std::shared_ptr<Object>>;

/// Type-erased side of Ref<T>, used by field binding and Instantiate.
class RefBase {
public:
    virtual ~RefBase() = default;
    Object* GetObject() const;
    void Reset() { target_.reset(); }
    /// Points the handle at `object` (or at the component of the handle's type on it).
    /// Returns false, leaving the handle unchanged, when the object has nothing of that type.
    virtual bool AssignFrom(GameObject& object) = 0;
    /// If the target is a key of the table, retarget to its copy.
    void Remap(const RemapTable& table);

protected:
    std::weak_ptr<Object> target_;
};

template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) target_ = object->shared_from_this();
    }
    Ref(const std::shared_ptr<T>& object) { target_ = object; }
    Ref(const Ref& other) { target_ = other.target_; }
    Ref& operator=(const Ref& other) {
        target_ = other.target_;
        return *this;
    }

    /// The target, or nullptr once it has been destroyed.
    T* get() const {
        auto locked = target_.lock();
        return locked ? static_cast<T*>(locked.get()) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    bool AssignFrom(GameObject& object) override;
};

}  // namespace engine
