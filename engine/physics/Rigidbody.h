#pragma once
// Rigidbody: makes its object (and the colliders on it and its children) move
// under gravity, forces and contacts. The physics step writes the body's pose
// to the object's transform; moving the transform from gameplay teleports the
// body (a kinematic body is moved only that way).
//
// AddForce defaults to ForceMode::Force: the force acts over the next physics
// step, Δv = F / mass × 0.02 s. So the knocks of the gameplay (up × 100,
// forward × 300) give a 1 kg enemy 2 and 6 m/s: a hop of 20 cm, a slide of a
// few metres. Impulse and VelocityChange act at once and are 50 times stronger.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/physics/World.h"

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
    /// kg; typical 1 for people and props, 0.1 for spinners and bullets.
    float mass = 1.0f;
    /// 1/s; 0 = none. The velocity loses drag × 0.02 of itself per step.
    float drag = 0.0f;
    /// 1/s, for the spin.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved only through its transform; pushes others, ignores forces.
    bool isKinematic = false;
    /// Keeps upright (characters knocked around).
    bool freezeRotation = false;

    /// m/s, of the centre of mass.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// rad/s, world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// See the note at the top for the modes; ignored while kinematic or inactive.
    void AddForce(const glm::vec3& force, physics::ForceMode mode = physics::ForceMode::Force);
    glm::vec3 worldCenterOfMass() const;
    /// True while the body rests asleep (see World.h): it costs nothing and wakes by
    /// itself when pushed, touched or when something near it moves.
    bool IsSleeping() const;
    void WakeUp();

    void VisitFields(FieldVisitor& v) override {
        v.Field("mass", mass);
        v.Field("drag", drag);
        v.Field("angularDrag", angularDrag);
        v.Field("useGravity", useGravity);
        v.Field("isKinematic", isKinematic);
        v.Field("freezeRotation", freezeRotation);
    }

    physics::BodySettings settings() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    physics::World* LiveWorld() const;

    /// Registration with the world; a copy (Instantiate) starts unregistered.
    struct Link {
        physics::BodyId id;
        uint64_t key = 0;
        physics::Pose written;  // the transform's pose after the last write-back
    };
    ResetOnCopy<Link> link_;
    glm::vec3 velocity_{0.0f};         // kept while not in the world
    glm::vec3 angularVelocity_{0.0f};  // likewise
};

}  // namespace engine
