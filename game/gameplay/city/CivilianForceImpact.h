#pragma once
// CivilianForceImpact: knocks a pedestrian down. When the hero's punch or kick
// box ("HPunch", "HKick") enters the pedestrian's collider, or a body tagged
// "Spinner" collides with it: the animator's "Fall" is set, the pedestrian's
// rigid body is pushed along the hero's facing by `force`, and 2 s later the
// pedestrian is switched off for the rest of the level.
//
// The pedestrian stops wandering when knocked (its CivilianScript is switched
// off), and its rigid body, kinematic while it walks, is let go so the push
// moves it.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

class CivilianForceImpact final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(CivilianForceImpact)

public:
    /// Seconds from the knock to the pedestrian switching off.
    static constexpr float kGoneAfter = 2.0f;

    engine::Ref<engine::Rigidbody> rigi;     ///< found on start
    float force = 100.0f;                    ///< newtons, over one physics step
    engine::Ref<engine::GameObject> target;  ///< the hero ("Player"), found on start
    engine::Ref<engine::Animator> anim;      ///< the pedestrian's animator (layout)

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Falls, is pushed along the hero's facing and switches off kGoneAfter later.
    void KnockDown();
    bool knocked() const { return knocked_; }

protected:
    void Start() override;

private:
    bool knocked_ = false;
};
