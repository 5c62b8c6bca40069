#pragma once
// Collider: the base of every collider component (box, sphere, capsule and the
// character controller). A collider on an object, or on any child of it, moves
// with its transform; it belongs to the nearest Rigidbody on its object or its
// parents (attachedRigidbody) and is static otherwise. Switching the component
// off (enabled) or deactivating its object takes it out of the world: its
// touching pairs get their exit callbacks with the next physics step, or at once
// when it is being destroyed.
//
// The object's layer (GameObject::layer) is the collider's layer; PhysicsWorld's
// collision matrix decides which layers meet.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/World.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    /// Overlaps are reported (OnTriggerEnter/Stay/Exit) instead of colliding.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    glm::vec3 center{0.0f};

    /// The rigid body it moves with (on its object or a parent), or nullptr when static.
    Rigidbody* attachedRigidbody() const;

    void VisitFields(FieldVisitor& v) override {
        v.Field("isTrigger", isTrigger);
        v.Field("center", center);
    }

    /// The shape in the world for an object scaled by `scale` (its lossy scale).
    virtual physics::Shape ScaledShape(const glm::vec3& scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    /// Registration with the world; a copy (Instantiate) starts unregistered.
    struct Link {
        physics::ColliderId id;
        uint64_t key = 0;  // PhysicsWorld's key for it; 0 while unregistered
    };
    ResetOnCopy<Link> link_;
};

}  // namespace engine
