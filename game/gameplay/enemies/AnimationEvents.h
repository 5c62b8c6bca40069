#pragma once
// AnimationEvents: an event receiver for enemy models with a gun of its own.
// EnemyAttack / EnemyAttackOff open and close the `Punch` hit box; Shoot flashes
// the muzzle and fires a copy of `bullet` from `bulletShooter` along its
// forward (no sound); DisableEffects puts the flash light out. A collider
// tagged "HPunch" entering its trigger logs "Player hit".
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

class AnimationEvents final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(AnimationEvents)

public:
    engine::Ref<engine::GameObject> Punch;  // its collider is the punch hit box
    engine::Ref<engine::GameObject> Kick;
    engine::Ref<engine::ParticleSystem> gunParticles;
    engine::Ref<engine::Light> gunLight;
    engine::Ref<engine::GameObject> bullet;         // template
    engine::Ref<engine::GameObject> bulletShooter;  // muzzle
    float shootSpeed = 1000.0f;                     // force on a fired bullet
    engine::Ref<engine::Rigidbody> rigi;            // the parent's rigid body, found on start
    float bulletLifetime = 3.0f;  // seconds a bullet that hits nothing flies before it goes

    void EnemyAttack();
    void EnemyAttackOff();
    void Shoot();
    void DisableEffects();

    void OnTriggerEnter(engine::Collider& other) override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void SetPunch(bool enabled);
    static const engine::MethodTable<AnimationEvents>& Methods();
};
