#pragma once
// ForceImpact: a car knocked into the air by the hero.
//
// A strike box tagged "Punch" or "Kick" entering the car's trigger throws it
// up (up × UpForce) and along the hero's facing (hero forward × force); a
// spinner ("Spinner") hitting it throws it straight up. Either way sparks fly,
// the paint (`mat`'s renderer) turns black and the car is switched off 3 s
// later, its paint restored. Every hit pushes again and schedules its own
// switch-off, so a car struck twice is off 3 s after the first hit. A strike
// box meeting both of the car's colliders (body and trigger) in one physics
// step is one hit.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

class ForceImpact final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ForceImpact)

public:
    static constexpr float kOffAfterSeconds = 3.0f;

    /// Sparks (found on start, on the car or a child).
    engine::Ref<engine::ParticleSystem> par;
    /// The car's body (found on start).
    engine::Ref<engine::Rigidbody> rigi;
    /// Newtons along the hero's facing (strikes only).
    float force = 100.0f;
    /// Newtons up.
    float UpForce = 100.0f;
    /// The object whose renderer's colour shows the damage.
    engine::Ref<engine::GameObject> mat;
    /// The hero (the object tagged "Player", found on start).
    engine::Ref<engine::GameObject> character;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Switches the car off and gives its paint back.
    void Destroy();

protected:
    void Start() override;

private:
    void Hit(bool alongHeroFacing);

    glm::vec4 carColor{1.0f};
    // The strike box of the last hit and the physics step it came in.
    engine::Ref<engine::Collider> lastStriker_;
    double lastStrikeAt_ = -1.0;
};
