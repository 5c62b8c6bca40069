#pragma once
// ModelSwapEffect: an effect that shows `model` until its first contact and
// then replaces it with `replacement` (a blast, debris), playing the
// replacement's particles, and reports the collider it met through
// OnEffectHit — once per switch-on. Each switch-on shows `model` again.
//
// The contacts are those of a collider on this object (trigger or solid), or of
// colliders on its children when this object carries the Rigidbody they belong
// to. The hit point is the collision's point, or this object's position for a
// trigger contact.
#include "engine/effects/Effect.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {

class ModelSwapEffect : public Effect, public PhysicsCallbacks {
    ENGINE_COMPONENT(ModelSwapEffect)

    /// Shown until the first contact.
    Ref<GameObject> model;
    /// Shown from the first contact on.
    Ref<GameObject> replacement;

    /// The model has been replaced since the last switch-on.
    bool swapped() const { return swapped_; }

    void VisitFields(FieldVisitor& v) override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    void OnEnable() override;

private:
    void Swap(Collider& other, const glm::vec3& point, const glm::vec3& normal);

    bool swapped_ = false;
};

}  // namespace engine
