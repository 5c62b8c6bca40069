#pragma once
// CPU particle simulation: emitters with a rate and bursts per cycle, random
// start values, gravity, size and colour over each particle's life, and a
// budget shared by every emitter of a frame so effects cannot flood it.
// No GL here: the frame planner turns particles into camera-facing quads.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Curves.h"
#include "engine/render/Material.h"

namespace engine {

/// A value picked uniformly in [min, max] for each new particle.
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;     // particles at once
};

enum class EmitShape {
    Cone,    // around the emitter's +Z, from a disc of shapeRadius
    Sphere,  // every direction, from a ball of shapeRadius
};

struct ParticleSettings {
    float duration = 1.0f;                 // seconds per cycle
    bool looping = true;                   // false: one cycle, then the system ends
    float startDelay = 0.0f;               // seconds between Play and the first emission
    FloatRange startLifetime{1.0f, 1.0f};  // seconds
    FloatRange startSpeed{5.0f, 5.0f};     // metres per second
    FloatRange startSize{0.5f, 0.5f};      // metres (quad side)
    glm::vec4 startColor{1.0f};            // RGBA 0..1
    float gravity = 0.0f;                  // multiples of 9.81 m/s^2 pulling down (world -Y)
    float emissionRate = 10.0f;            // particles per second while a cycle runs
    std::vector<ParticleBurst> bursts;
    EmitShape shape = EmitShape::Cone;
    float coneAngle = 25.0f;           // degrees from the axis to the cone's side
    float shapeRadius = 0.1f;          // metres
    int maxParticles = 1000;           // alive at once in this system
    bool worldSpace = true;            // false: particles follow the emitter as it moves
    FloatCurve sizeOverLife;           // multiplies the start size; empty = 1
    ColorGradient colorOverLife;       // multiplies the start colour; empty = white
    std::shared_ptr<Texture> texture;  // null: a soft round dot
    BlendMode blend = BlendMode::Additive;
};

/// The number of particles all emitters may still spawn this frame.
class ParticleBudget {
public:
    explicit ParticleBudget(int capacity = 4000) : capacity_(capacity), remaining_(capacity) {}

    int capacity() const { return capacity_; }
    void SetCapacity(int capacity) { capacity_ = capacity; }
    /// Starts a frame in which `alive` particles already exist in all emitters.
    void BeginFrame(int alive);
    /// Grants up to `wanted` new particles and returns how many.
    int Take(int wanted);
    int remaining() const { return remaining_; }
    /// Particles refused since BeginFrame.
    int refused() const { return refused_; }

private:
    int capacity_;
    int remaining_;
    int refused_ = 0;
};

struct Particle {
    glm::vec3 position{0.0f};  // world, or emitter space when not worldSpace
    glm::vec3 velocity{0.0f};  // metres per second, same space
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;     // seconds
    float startSize = 1.0f;    // metres

    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {}, uint64_t seed = 1);

    /// Changes apply to particles spawned afterwards.
    ParticleSettings settings;

    /// Restarts the random sequence of start values.
    void Seed(uint64_t seed) { random_.Seed(seed); }

    /// Starts a cycle from its beginning; no effect while already playing.
    void Play();
    /// Ends emission; the alive particles live out their lives unless `clearParticles`.
    void Stop(bool clearParticles = false);
    /// Removes every particle; emission goes on if playing.
    void Clear();
    /// Stop with clearing, then Play.
    void Restart();

    /// True from Play until Stop, or until a one-shot cycle has ended and its last particle died.
    bool IsPlaying() const { return playing_; }
    /// True while the cycle emits.
    bool IsEmitting() const { return emitting_; }
    /// True while playing or while particles remain.
    bool IsAlive() const { return playing_ || !particles_.empty(); }

    /// Advances by `deltaSeconds`: ages, moves and removes particles, then emits.
    void Simulate(float deltaSeconds, const glm::mat4& emitterToWorld, ParticleBudget& budget);
    /// Spawns `count` particles now (within the budget), playing or not.
    void Emit(int count, const glm::mat4& emitterToWorld, ParticleBudget& budget);

    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }

    /// A particle's world position (emitter-space particles go through the emitter's matrix).
    glm::vec3 WorldPosition(const Particle& particle, const glm::mat4& emitterToWorld) const;
    float SizeOf(const Particle& particle) const;
    glm::vec4 ColorOf(const Particle& particle) const;

private:
    void Spawn(const glm::mat4& emitterToWorld);
    void EmitDuringCycle(float deltaSeconds, const glm::mat4& emitterToWorld,
                         ParticleBudget& budget);

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    float delayLeft_ = 0.0f;   // seconds of startDelay still to wait
    float cycleTime_ = 0.0f;   // seconds
    float rateCarry_ = 0.0f;   // fraction of a particle owed by the rate
    bool cycleFresh_ = false;  // the cycle's time-0 bursts are still due
};

}  // namespace engine
