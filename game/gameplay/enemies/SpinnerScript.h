#pragma once
// SpinnerScript: a thrown spinner ("Spinner"). It is gone 3 s (scaled) after it
// was made; on its first collision it plays its particles and is gone 0.5 s
// later.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/render/ParticleSystem.h"

class SpinnerScript final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(SpinnerScript)

public:
    static constexpr float kLifetime = 3.0f;     // seconds
    static constexpr float kAfterImpact = 0.5f;  // seconds

    engine::Ref<engine::ParticleSystem> par;  // found on start

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void Start() override;
};
