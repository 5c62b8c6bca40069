#pragma once
// MovingEffect: a projectile. Each switch-on puts the object back at the local
// pose it had when it first became active and launches it from there along its
// forward axis at `speed`; it flies in world space (a moving parent does not
// drag it) until its first hit, then stops: `model` goes off, `impact` goes on
// at the hit point with its particles, and the hit is reported through
// OnEffectHit — once per launch.
//
// Hits come from a ray swept over each physics step's path (so it does not pass
// through thin walls), and from the contacts of a collider on the object: give it
// a trigger or solid collider with a kinematic Rigidbody to hit what the thin ray
// would miss (the object is moved through its transform, which is how kinematic
// bodies move). For a contact, the hit point is the collision's point, or the
// projectile's position for a trigger.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/effects/Effect.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {

class MovingEffect : public Effect, public PhysicsCallbacks {
    ENGINE_COMPONENT(MovingEffect)

    /// Metres per second along the launch direction; typical 15..40.
    float speed = 20.0f;
    /// The flying look, switched off on the hit (optional).
    Ref<GameObject> model;
    /// The blast, switched on at the hit point (optional).
    Ref<GameObject> impact;

    /// Flying: launched and not stopped by a hit yet.
    bool moving() const { return flight_.moving; }

    void VisitFields(FieldVisitor& v) override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Hit(Collider& other, const glm::vec3& point, const glm::vec3& normal);

    struct Flight {
        glm::vec3 launchLocalPosition{0.0f};
        glm::quat launchLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};  // world
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        bool moving = false;
    };
    Flight flight_;
};

}  // namespace engine
