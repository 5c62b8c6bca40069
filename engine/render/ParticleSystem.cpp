/*
 * Ties a particle emitter to the life of a component. Waking seeds the emitter, enabling enlists
 * the component with the render service and may start a cycle, and disabling reverses both.
 * Simulate and Emit hand over the object's current transform and a budget, and the emitter does
 * the rest.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleSystem::Emit(int count) {
    if (auto* renderer = engine().Service<Renderer>()) {
        emitter_.Emit(count, transform().LocalToWorld(), renderer->particleBudget());
        return;
    }
    // With no renderer there is no shared limit. A budget of `count` lets the whole request
    // through, though the emitter still applies maxParticles.
    ParticleBudget unlimited(count);
    emitter_.Emit(count, transform().LocalToWorld(), unlimited);
}

void ParticleSystem::Simulate(float deltaSeconds, ParticleBudget& budget) {
    emitter_.Simulate(deltaSeconds, transform().LocalToWorld(), budget);
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    ParticleSettings& s = emitter_.settings;
    v.Field("playOnAwake", playOnAwake);
    v.Field("looping", s.looping);
    v.Field("duration", s.duration);
    v.Field("startDelay", s.startDelay);
    v.Field("startLifetimeMin", s.startLifetime.min);
    v.Field("startLifetimeMax", s.startLifetime.max);
    v.Field("startSpeedMin", s.startSpeed.min);
    v.Field("startSpeedMax", s.startSpeed.max);
    v.Field("startSizeMin", s.startSize.min);
    v.Field("startSizeMax", s.startSize.max);
    v.Field("startColor", s.startColor);
    v.Field("gravity", s.gravity);
    v.Field("emissionRate", s.emissionRate);
    v.Field("maxParticles", s.maxParticles);
    v.Field("coneAngle", s.coneAngle);
    v.Field("shapeRadius", s.shapeRadius);
    v.Field("worldSpace", s.worldSpace);
    // The shape is shown to the visitor as a bool and written back afterwards, so a value the
    // visitor changes reaches the settings. The blend mode below works the same way.
    bool sphere = s.shape == EmitShape::Sphere;
    v.Field("sphereShape", sphere);
    s.shape = sphere ? EmitShape::Sphere : EmitShape::Cone;
    bool additive = s.blend == BlendMode::Additive;
    v.Field("additive", additive);
    s.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
}

void ParticleSystem::Awake() {
    // Every system gets its own sequence, the same in every run with the same seed.
    emitter_.Seed(engine().random().NextBits());
}

void ParticleSystem::OnEnable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Enlist(*this);
    if (playOnAwake) emitter_.Play();
}

void ParticleSystem::OnDisable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Delist(*this);
    // Stopping also resets the playing state. Without that, Play in OnEnable would return early
    // and the effect would not start again.
    emitter_.Stop(true);
}

}  // namespace engine
