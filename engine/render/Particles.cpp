/*
 * Simulates particles on the CPU and limits how many are born. A step ages, moves and removes the
 * living particles, then turns the elapsed time into a count from the rate and the bursts. Emit
 * trims that count by the emitter's own maximum and by the budget, and Spawn draws the random
 * start values. BeginFrame must run before the frame's emitters take from the budget, so that
 * particles already alive are counted.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;  // m/s^2

// Equal bounds skip the random call, so a fixed value uses up nothing of the sequence.
float Pick(Random& random, const FloatRange& range) {
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

// Strips the scale by bringing each axis to unit length. An axis scaled to zero stays zero, which
// avoids a division by zero.
glm::mat3 RotationOf(const glm::mat4& m) {
    glm::mat3 rotation(m);
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(rotation[axis]);
        if (length > 0.0f) rotation[axis] /= length;
    }
    return rotation;
}
}  // namespace

void ParticleBudget::BeginFrame(int alive) {
    // With a capacity of 4000 and 3900 alive, 100 may spawn; with 4100 alive the result is 0, not
    // -100.
    remaining_ = std::max(capacity_ - alive, 0);
    refused_ = 0;
}

int ParticleBudget::Take(int wanted) {
    // Asking for 30 with 20 remaining grants 20, leaves 0 and adds 10 to the refused count.
    const int granted = std::clamp(wanted, 0, remaining_);
    remaining_ -= granted;
    refused_ += wanted - granted;
    return granted;
}

ParticleEmitter::ParticleEmitter(ParticleSettings settings, uint64_t seed)
    : settings(std::move(settings)), random_(seed) {}

void ParticleEmitter::Play() {
    // A running cycle keeps its time and carry. Restart therefore has to stop first.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    delayLeft_ = settings.startDelay;
    cycleTime_ = 0.0f;
    cycleFresh_ = true;
    rateCarry_ = 0.0f;
}

void ParticleEmitter::Stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    if (clearParticles) Clear();
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::Restart() {
    Stop(true);
    Play();
}

void ParticleEmitter::Simulate(float deltaSeconds, const glm::mat4& emitterToWorld,
                               ParticleBudget& budget) {
    if (deltaSeconds < 0.0f) deltaSeconds = 0.0f;

    glm::vec3 gravity(0.0f, -settings.gravity * kGravity, 0.0f);
    // Gravity points down in the world, but these particles live in emitter axes. The transpose of
    // a rotation is its inverse, so it turns the vector into that space.
    if (!settings.worldSpace) gravity = glm::transpose(RotationOf(emitterToWorld)) * gravity;
    for (Particle& particle : particles_) {
        particle.age += deltaSeconds;
        // Velocity changes before position, so the new speed already counts in this step. From
        // rest with gravity 1 and 0.1 s, the speed becomes -0.981 and the particle moves by
        // -0.0981.
        particle.velocity += gravity * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
    }
    // Removing the dead before emission frees their places under maxParticles within the same
    // step.
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (emitting_) {
        float emitSeconds = deltaSeconds;
        if (delayLeft_ > 0.0f) {
            // Only the part of the step after the delay emits: 0.3 s of delay and a 0.5 s step
            // leave 0.2 s of emission.
            const float waited = std::min(delayLeft_, emitSeconds);
            delayLeft_ -= waited;
            emitSeconds -= waited;
        }
        if (delayLeft_ <= 0.0f) EmitDuringCycle(emitSeconds, emitterToWorld, budget);
    }
    // A one-shot system counts as playing until its last particle is gone, not just until emission
    // ends.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::EmitDuringCycle(float deltaSeconds, const glm::mat4& emitterToWorld,
                                      ParticleBudget& budget) {
    // The lower bound keeps the loop below moving. With a duration of 0, a looping cycle would use
    // up no time and never finish.
    const float duration = std::max(settings.duration, 1e-3f);
    // Each pass covers the step up to the end of the cycle. With a duration of 1, a start at 0.9
    // and a step of 0.3, the passes cover 0.9 to 1.0 and then 0 to 0.2.
    while (emitting_) {
        const float start = cycleTime_;
        const float end = std::min(start + deltaSeconds, duration);
        int wanted = 0;
        // The fraction is carried over, so low rates still emit. A rate of 10 with steps of 0.05 s
        // owes 0.5, then 1.0, which makes one particle every second step.
        rateCarry_ += std::max(settings.emissionRate, 0.0f) * (end - start);
        const float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        wanted += static_cast<int>(whole);
        for (const ParticleBurst& burst : settings.bursts) {
            // Windows are (start, end]; a fresh cycle also owns its start.
            const bool after = burst.time > start || (cycleFresh_ && burst.time >= start);
            // A burst exactly at the cycle's end still fires; one timed beyond the duration does
            // not.
            const bool inWindow = after && burst.time <= end;
            if (inWindow) wanted += std::max(burst.count, 0);
        }
        Emit(wanted, emitterToWorld, budget);

        deltaSeconds -= end - start;
        cycleTime_ = end;
        cycleFresh_ = false;
        if (end < duration) break;
        if (!settings.looping) {
            emitting_ = false;
            break;
        }
        cycleTime_ = 0.0f;
        cycleFresh_ = true;
        // When the step ends exactly with the cycle, the new cycle stays fresh, and its time-0
        // bursts wait for the next call.
        if (deltaSeconds <= 0.0f) break;
    }
}

void ParticleEmitter::Emit(int count, const glm::mat4& emitterToWorld, ParticleBudget& budget) {
    const int room = std::max(settings.maxParticles - static_cast<int>(particles_.size()), 0);
    // The budget is asked only for what fits under maxParticles, so particles cut by that limit
    // are not counted as refused.
    const int granted = budget.Take(std::min(count, room));
    for (int i = 0; i < granted; ++i) Spawn(emitterToWorld);
}

void ParticleEmitter::Spawn(const glm::mat4& emitterToWorld) {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    glm::vec3 direction;
    glm::vec3 offset;
    if (settings.shape == EmitShape::Sphere) {
        // Equal slices of z cover equal areas of a sphere, so a uniform z and angle spread
        // directions evenly.
        const float z = random_.Range(-1.0f, 1.0f);
        const float angle = random_.Range(0.0f, kTwoPi);
        const float ring = std::sqrt(std::max(1.0f - z * z, 0.0f));
        direction = glm::vec3(ring * std::cos(angle), ring * std::sin(angle), z);
        // The cube root fills the ball evenly: a random value of 0.125 lands at half the radius,
        // which encloses an eighth of the volume.
        offset = direction * (settings.shapeRadius * std::cbrt(random_.Value()));
    } else {
        // Uniform over the spherical cap of the cone.
        const float cosMax = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f)));
        const float z = random_.Range(cosMax, 1.0f);
        const float angle = random_.Range(0.0f, kTwoPi);
        const float ring = std::sqrt(std::max(1.0f - z * z, 0.0f));
        direction = glm::vec3(ring * std::cos(angle), ring * std::sin(angle), z);
        // The square root does the same for the disc: 0.25 gives half the radius, which encloses a
        // quarter of the area.
        const float radius = settings.shapeRadius * std::sqrt(random_.Value());
        const float discAngle = random_.Range(0.0f, kTwoPi);
        offset = glm::vec3(radius * std::cos(discAngle), radius * std::sin(discAngle), 0.0f);
    }

    Particle particle;
    // The order of the random draws here and above is part of the result; changing it gives the
    // same seed a different effect.
    particle.lifetime = std::max(Pick(random_, settings.startLifetime), 1e-3f);
    particle.startSize = Pick(random_, settings.startSize);
    const float speed = Pick(random_, settings.startSpeed);
    if (settings.worldSpace) {
        particle.position = glm::vec3(emitterToWorld * glm::vec4(offset, 1.0f));
        // The start position takes the emitter's full matrix, but the velocity takes only its
        // rotation, so scaling the object does not change the speed.
        particle.velocity = RotationOf(emitterToWorld) * direction * speed;
    } else {
        particle.position = offset;
        particle.velocity = direction * speed;
    }
    particles_.push_back(particle);
}

glm::vec3 ParticleEmitter::WorldPosition(const Particle& particle,
                                         const glm::mat4& emitterToWorld) const {
    // These particles went through the matrix at birth; applying it again would move them twice.
    if (settings.worldSpace) return particle.position;
    return glm::vec3(emitterToWorld * glm::vec4(particle.position, 1.0f));
}

float ParticleEmitter::SizeOf(const Particle& particle) const {
    return particle.startSize * settings.sizeOverLife.Evaluate(particle.normalizedAge());
}

glm::vec4 ParticleEmitter::ColorOf(const Particle& particle) const {
    return settings.startColor * settings.colorOverLife.Evaluate(particle.normalizedAge());
}

}  // namespace engine
