#pragma once
// BulletScript: an enemy bullet ("Bullet"). When it hits the hero ("Player")
// it plays its own particles and is gone 0.05 s later. Hitting anything else
// leaves it be (its shooter gives it a lifetime).
#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/render/ParticleSystem.h"

class BulletScript final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(BulletScript)

public:
    engine::Ref<engine::ParticleSystem> par;  // found on start

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
};
