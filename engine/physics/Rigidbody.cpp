/*
 * Passes the component's fields and calls on to its body in the physics world. LiveWorld decides
 * the path of each call: with a valid id and a PhysicsWorld service the world answers, otherwise
 * velocities fall back on the component's own copies and the other calls do nothing or give a
 * default. OnEnable and OnDisable ask the service to register and unregister the body, and do
 * nothing without one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

physics::World* Rigidbody::LiveWorld() const {
    if (!link_.id.valid()) return nullptr;
    auto* world = engine().Service<PhysicsWorld>();
    return world ? &world->world() : nullptr;
}

physics::BodySettings Rigidbody::settings() const {
    physics::BodySettings s;
    s.mass = mass;
    s.drag = drag;
    s.angularDrag = angularDrag;
    s.useGravity = useGravity;
    s.isKinematic = isKinematic;
    s.freezeRotation = freezeRotation;
    return s;
}

glm::vec3 Rigidbody::velocity() const {
    const physics::World* world = LiveWorld();
    return world ? world->Velocity(link_.id) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (physics::World* world = LiveWorld())
        world->SetVelocity(link_.id, velocity);
    else
        velocity_ = velocity;
}

glm::vec3 Rigidbody::angularVelocity() const {
    const physics::World* world = LiveWorld();
    return world ? world->AngularVelocity(link_.id) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (physics::World* world = LiveWorld())
        world->SetAngularVelocity(link_.id, angularVelocity);
    else
        angularVelocity_ = angularVelocity;
}

// A force given while there is no live world is dropped, not kept for later as a velocity is.
void Rigidbody::AddForce(const glm::vec3& force, physics::ForceMode mode) {
    if (physics::World* world = LiveWorld()) {
        // The settings may have changed since the last step (made kinematic, new mass).
        world->SetBodySettings(link_.id, settings());
        // World::AddForce reads the kinematic flag and the mass as it is called, so the settings
        // have to arrive first.
        world->AddForce(link_.id, force, mode);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const physics::World* world = LiveWorld();
    return world ? world->CenterOfMass(link_.id) : transform().position();
}

bool Rigidbody::IsSleeping() const {
    const physics::World* world = LiveWorld();
    return world && !world->IsAwake(link_.id);
}

void Rigidbody::WakeUp() {
    if (physics::World* world = LiveWorld()) world->WakeUp(link_.id);
}

void Rigidbody::OnEnable() {
    if (auto* world = engine().Service<PhysicsWorld>()) world->Enable(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = engine().Service<PhysicsWorld>()) world->Disable(*this);
}

}  // namespace engine
