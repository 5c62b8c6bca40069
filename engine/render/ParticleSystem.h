#pragma once
// ParticleSystem component: a particle emitter at its object's transform.
// With playOnAwake it plays whenever its object becomes active (so switching
// an effect object on plays the effect); deactivating clears it. Particles
// follow scaled game time and share the renderer's particle budget.
#include "engine/core/Component.h"
#include "engine/render/Particles.h"

namespace engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)

    bool playOnAwake = true;

    ParticleSettings& settings() { return emitter_.settings; }
    const ParticleSettings& settings() const { return emitter_.settings; }
    bool looping() const { return emitter_.settings.looping; }
    void SetLooping(bool looping) { emitter_.settings.looping = looping; }

    void Play() { emitter_.Play(); }
    /// Ends emission; alive particles live out unless `clearParticles`.
    void Stop(bool clearParticles = false) { emitter_.Stop(clearParticles); }
    void Clear() { emitter_.Clear(); }
    void Restart() { emitter_.Restart(); }
    /// Spawns `count` particles now (within the budget).
    void Emit(int count);
    bool isPlaying() const { return emitter_.IsPlaying(); }
    bool isEmitting() const { return emitter_.IsEmitting(); }
    bool isAlive() const { return emitter_.IsAlive(); }
    size_t particleCount() const { return emitter_.particleCount(); }

    const ParticleEmitter& emitter() const { return emitter_; }
    /// Advances the emitter (called by the RenderSystem each frame).
    void Simulate(float deltaSeconds, ParticleBudget& budget);

    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ParticleEmitter emitter_;
};

}  // namespace engine
