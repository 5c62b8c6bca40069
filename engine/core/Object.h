#pragma once
// Object: the base of everything a handle can point at (game objects and
// components). Ref<T>: a handle that turns "gone" once its target has been
// destroyed, so holders never dangle. A handle is a slot index and a generation:
// reading it is two loads, with no reference counting.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Object;

namespace handles {
/// One entry per live object; the generation changes when the object dies, so
/// old handles to the slot no longer match. Main thread only, like objects.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
/// The slot table (index 0 is never used: it stands for "no target").
std::vector<Slot>& Slots();
}  // namespace handles

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&);  // a copy gets a new instance id and a new handle slot
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique per object for the whole run; never reused.
    uint64_t InstanceId() const { return instanceId_; }
    /// True once Destroy was called on it (the object lives on until the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class RefBase;
    uint64_t instanceId_;
    uint32_t slot_;
    bool destroyPending_ = false;
};

/// Old object -> its copy, built by Instantiate to remap references into a template.
using RemapTable = std::unordered_map<const Object*, std::shared_ptr<Object>>;

/// Type-erased side of Ref<T>, used by field binding and Instantiate.
class RefBase {
public:
    // Out of line on purpose: a handle must not be a literal type, or compilers may
    // instantiate Ref<T>'s virtual members where T is only declared.
    virtual ~RefBase();
    /// The target, or nullptr once it has been destroyed.
    Object* GetObject() const {
        if (slot_ == 0) return nullptr;
        const handles::Slot& slot = handles::Slots()[slot_];
        return slot.generation == generation_ ? slot.object : nullptr;
    }
    void Reset() { slot_ = generation_ = 0; }
    /// Points the handle at `object` (or at the component of the handle's type on it).
    /// Returns false, leaving the handle unchanged, when the object has nothing of that type.
    virtual bool AssignFrom(GameObject& object) = 0;
    /// If the target is a key of the table, retarget to its copy.
    void Remap(const RemapTable& table);

protected:
    void Point(const Object* object) {
        if (!object) {
            Reset();
            return;
        }
        slot_ = object->slot_;
        generation_ = handles::Slots()[slot_].generation;
    }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Point(object); }
    Ref(const std::shared_ptr<T>& object) { Point(object.get()); }
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    bool AssignFrom(GameObject& object) override;
};

}  // namespace engine
