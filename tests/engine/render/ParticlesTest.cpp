/*
 * Drives particle emitters by hand in fixed steps and compares the counts, ages, positions and
 * colours that come out with values worked out on paper. Settings go into an emitter, Play starts
 * it, a budget frame is opened with the number of particles already alive, and Simulate then
 * advances time at a given emitter pose. The budget lives outside the emitters and is passed into
 * each call that may spawn, which is how several emitters can draw on one allowance. Play has to
 * come before the steps, since an emitter that was not started emits nothing.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Particles.h"

using engine::ColorGradient;
using engine::FloatCurve;
using engine::ParticleBudget;
using engine::ParticleEmitter;
using engine::ParticleSettings;

namespace {

// 1/8 s steps are exact in binary, so rate * step gives whole particles.
constexpr float kStep = 0.125f;
const glm::mat4 kIdentity(1.0f);

// Equal ends of the lifetime range take the chance out of it, so a test can work out exactly how
// many particles are alive. Shape, speed and looping keep their defaults; a test that depends on
// them sets them itself.
ParticleSettings Steady(float rate, float lifetime) {
    ParticleSettings settings;
    settings.emissionRate = rate;
    settings.startLifetime = {lifetime, lifetime};
    settings.duration = 2.0f;
    return settings;
}

// Each step opens a new budget frame that counts only this emitter's particles. Tests in which
// emitters compete for one budget must call BeginFrame and Simulate themselves.
void Step(ParticleEmitter& emitter, int steps, ParticleBudget& budget,
          const glm::mat4& pose = kIdentity) {
    for (int i = 0; i < steps; ++i) {
        budget.BeginFrame(static_cast<int>(emitter.particleCount()));
        emitter.Simulate(kStep, pose, budget);
    }
}

}  // namespace

TEST(Particles, RateEmitsWholeParticlesAndCarriesFractions) {
    ParticleBudget budget;
    ParticleEmitter emitter(Steady(8.0f, 10.0f));
    emitter.Play();
    Step(emitter, 8, budget);  // 1 s at 8 per second
    EXPECT_EQ(emitter.particleCount(), 8u);

    // The fractions have to add up across steps: 8 * 0.375 = 3. Dropping the fraction at each step
    // would give 0 particles, rounding it up would give 8.
    ParticleEmitter slow(Steady(3.0f, 10.0f));  // 3/8 of a particle per step
    slow.Play();
    Step(slow, 8, budget);
    EXPECT_EQ(slow.particleCount(), 3u);
}

TEST(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleBudget budget;
    ParticleEmitter emitter(Steady(8.0f, 0.5f));
    emitter.Play();
    // Two seconds emit 16 particles, one a step. Only those from the last 0.5 s are left, 8 * 0.5
    // = 4.
    Step(emitter, 16, budget);
    // Steady state: rate * lifetime alive, none older than the lifetime.
    EXPECT_EQ(emitter.particleCount(), 4u);
    // The bound is strict: ages reach exactly 0.5 in these steps, and a particle must go in the
    // very step in which it gets there.
    for (const auto& particle : emitter.particles()) EXPECT_LT(particle.age, 0.5f);
}

TEST(Particles, BurstsFireOncePerCycleAtTheirTime) {
    ParticleSettings settings;
    settings.emissionRate = 0.0f;
    settings.duration = 1.0f;
    settings.startLifetime = {10.0f, 10.0f};
    settings.bursts = {{0.0f, 5}, {0.5f, 3}};
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    emitter.Play();

    // Step would advance 0.125 s, so the frame is opened by hand to see the burst at time 0 alone.
    budget.BeginFrame(0);
    emitter.Simulate(0.0f, kIdentity, budget);  // a zero step still owns time 0
    EXPECT_EQ(emitter.particleCount(), 5u);
    Step(emitter, 3, budget);  // up to 0.375 s
    EXPECT_EQ(emitter.particleCount(), 5u);
    // A burst belongs to the step that ends on its time: nothing at 0.375 s, then 5 + 3 = 8 at 0.5
    // s. The 10 s lifetime keeps deaths out of the sums.
    Step(emitter, 1, budget);  // 0.5 s
    EXPECT_EQ(emitter.particleCount(), 8u);
    Step(emitter, 4, budget);  // 1.0 s: the next cycle starts with its burst
    EXPECT_EQ(emitter.particleCount(), 8u);
    // At exactly 1.0 s the new cycle's burst is still pending. The step to 1.125 s fires it, 8 + 5
    // = 13.
    Step(emitter, 1, budget);
    EXPECT_EQ(emitter.particleCount(), 13u);
}

TEST(Particles, OneShotEndsAfterItsCycleAndItsLastParticle) {
    ParticleSettings settings;
    settings.looping = false;
    settings.duration = 0.5f;
    settings.emissionRate = 0.0f;
    settings.bursts = {{0.0f, 4}};
    settings.startLifetime = {1.0f, 1.0f};
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    emitter.Play();
    Step(emitter, 4, budget);  // 0.5 s: emission over, particles alive
    // Emitting ends with the cycle, but a one-shot counts as playing until its last particle is
    // gone.
    EXPECT_FALSE(emitter.IsEmitting());
    EXPECT_TRUE(emitter.IsPlaying());
    EXPECT_EQ(emitter.particleCount(), 4u);
    Step(emitter, 5, budget);  // 1.125 s: the burst's particles, spawned at 0, are 1 s old
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_FALSE(emitter.IsAlive());
}

TEST(Particles, PlayStopClearRestart) {
    ParticleSettings settings = Steady(8.0f, 10.0f);
    settings.bursts = {{0.0f, 2}};
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    EXPECT_FALSE(emitter.IsPlaying());
    // Steps before Play must not use up the cycle: the burst at time 0 still fires afterwards, and
    // the clock below reads 0.5 s, not 1.0 s.
    Step(emitter, 4, budget);
    EXPECT_EQ(emitter.particleCount(), 0u) << "nothing before Play";

    emitter.Play();
    Step(emitter, 4, budget);
    EXPECT_EQ(emitter.particleCount(), 6u);  // burst 2 + 4 by rate
    emitter.Play();                          // already playing: the cycle goes on
    EXPECT_FLOAT_EQ(emitter.time(), 0.5f);

    emitter.Stop();
    // Unlike the end of a one-shot, Stop ends playing at once even though particles remain;
    // IsAlive is what still reports them.
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_TRUE(emitter.IsAlive());
    Step(emitter, 4, budget);
    EXPECT_EQ(emitter.particleCount(), 6u) << "stopped: no emission, old particles live on";

    emitter.Clear();
    EXPECT_EQ(emitter.particleCount(), 0u);

    emitter.Play();
    Step(emitter, 2, budget);
    emitter.Restart();  // clears and begins a new cycle, whose burst fires again
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_TRUE(emitter.IsPlaying());
    Step(emitter, 1, budget);
    // Burst 2 plus one particle by rate in a single step. Without the restart the burst would not
    // fire again so early in the 2 s cycle.
    EXPECT_EQ(emitter.particleCount(), 3u);

    // Passing true also removes the living particles, which the plain Stop above leaves alone.
    emitter.Stop(true);
    EXPECT_EQ(emitter.particleCount(), 0u);
}

TEST(Particles, StartDelayHoldsEmission) {
    ParticleSettings settings = Steady(8.0f, 10.0f);
    settings.startDelay = 0.5f;
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    emitter.Play();
    Step(emitter, 4, budget);
    EXPECT_EQ(emitter.particleCount(), 0u);
    // The rate counts from the end of the delay: (1.0 - 0.5) s * 8 = 4, with no catching up for
    // the time spent waiting.
    Step(emitter, 4, budget);
    EXPECT_EQ(emitter.particleCount(), 4u);
}

TEST(Particles, BudgetIsSharedAcrossEmittersAndCountsRefusals) {
    ParticleSettings settings;
    settings.emissionRate = 0.0f;
    settings.startLifetime = {10.0f, 10.0f};
    settings.bursts = {{0.0f, 100}};
    ParticleEmitter first(settings);
    ParticleEmitter second(settings);
    first.Play();
    second.Play();

    ParticleBudget budget(150);
    // One frame spans both emitters, so their spawns add up. The first takes 100 of 150, the
    // second gets the last 50 and its other 50 are refused; whoever simulates later goes short.
    budget.BeginFrame(0);
    first.Simulate(kStep, kIdentity, budget);
    second.Simulate(kStep, kIdentity, budget);
    EXPECT_EQ(first.particleCount(), 100u);
    EXPECT_EQ(second.particleCount(), 50u);
    EXPECT_EQ(budget.refused(), 50);
    EXPECT_EQ(budget.remaining(), 0);

    // A later frame that starts with the 150 alive has no room either.
    budget.BeginFrame(150);
    // A direct Emit skips rate and bursts but still asks the budget.
    first.Emit(10, kIdentity, budget);
    EXPECT_EQ(first.particleCount(), 100u);
}

TEST(Particles, MaxParticlesCapsOneSystem) {
    ParticleSettings settings = Steady(80.0f, 10.0f);
    settings.maxParticles = 25;
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    emitter.Play();
    // Ten particles are due each step, so the third step would reach 30 and is cut to 25. None die
    // within the second, so no place frees up.
    Step(emitter, 8, budget);
    EXPECT_EQ(emitter.particleCount(), 25u);
}

TEST(Particles, StartSpeedAlongTheConeAxisAndGravity) {
    ParticleSettings settings;
    settings.emissionRate = 0.0f;
    settings.bursts = {{0.0f, 1}};
    // With no angle and no radius there is one possible start, the emitter's origin, and one
    // direction, its +Z axis.
    settings.coneAngle = 0.0f;
    settings.shapeRadius = 0.0f;
    settings.startSpeed = {4.0f, 4.0f};
    settings.startLifetime = {10.0f, 10.0f};
    settings.gravity = 1.0f;
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    emitter.Play();
    // The emitter sits at (1, 2, 3) turned so its +Z points along world +X.
    const glm::mat4 pose = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)),
                                       glm::radians(90.0f), glm::vec3(0, 1, 0));
    budget.BeginFrame(0);
    // The zero step spawns the particle without moving it, so its start position and velocity can
    // be read before gravity acts.
    emitter.Simulate(0.0f, pose, budget);
    ASSERT_EQ(emitter.particleCount(), 1u);
    EXPECT_NEAR(glm::distance(emitter.particles()[0].position, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(emitter.particles()[0].velocity.x, 4.0f, 1e-5f);

    // Eight steps make exactly 1 s. The height check is loose because a fall summed in steps only
    // comes near the exact 4.905.
    for (int i = 0; i < 8; ++i) emitter.Simulate(kStep, pose, budget);
    const auto& particle = emitter.particles()[0];
    EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-4f);
    EXPECT_NEAR(particle.position.x, 1.0f + 4.0f, 1e-4f);
    EXPECT_LT(particle.position.y, 2.0f - 4.0f) << "fell about g/2 in the second";
}

TEST(Particles, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSettings settings;
    settings.emissionRate = 0.0f;
    settings.bursts = {{0.0f, 1}};
    settings.startLifetime = {1.0f, 1.0f};
    settings.startSize = {2.0f, 2.0f};
    settings.startColor = glm::vec4(1.0f, 0.5f, 0.5f, 1.0f);
    settings.sizeOverLife = FloatCurve::Linear(1.0f, 0.0f);
    settings.colorOverLife =
        ColorGradient{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(0.0f, 1.0f, 1.0f, 0.0f)}};
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    emitter.Play();
    budget.BeginFrame(0);
    emitter.Simulate(0.0f, kIdentity, budget);
    emitter.Simulate(0.25f, kIdentity, budget);
    emitter.Simulate(0.25f, kIdentity, budget);
    ASSERT_EQ(emitter.particleCount(), 1u);
    // Half of the 1 s life has passed. Size is 2 * 0.5 = 1, red 1 * 0.5 and alpha 1 * 0.5; green
    // is 0.5 from the start colour alone, as the gradient holds it at 1.
    const auto& particle = emitter.particles()[0];
    EXPECT_FLOAT_EQ(emitter.SizeOf(particle), 1.0f);
    const glm::vec4 color = emitter.ColorOf(particle);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.g, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
}

TEST(Particles, LocalSpaceParticlesFollowTheEmitter) {
    ParticleSettings settings;
    settings.worldSpace = false;
    settings.emissionRate = 0.0f;
    settings.bursts = {{0.0f, 1}};
    settings.startSpeed = {0.0f, 0.0f};
    settings.shapeRadius = 0.0f;
    settings.startLifetime = {10.0f, 10.0f};
    ParticleBudget budget;
    ParticleEmitter emitter(settings);
    emitter.Play();
    budget.BeginFrame(0);
    emitter.Simulate(0.0f, kIdentity, budget);
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    // The stored position is relative to the emitter and the pose is applied on reading, so the
    // move shows without another Simulate.
    EXPECT_EQ(emitter.WorldPosition(emitter.particles()[0], moved), glm::vec3(5, 0, 0));
}

TEST(Particles, SameSeedSameParticles) {
    ParticleSettings settings = Steady(8.0f, 10.0f);
    // Wide ranges of speed and angle give the seed something to vary; with fixed values different
    // seeds could not be told apart.
    settings.startSpeed = {1.0f, 6.0f};
    settings.coneAngle = 40.0f;
    ParticleBudget budget;
    ParticleEmitter a(settings, 7);
    ParticleEmitter b(settings, 7);
    ParticleEmitter c(settings, 8);
    for (ParticleEmitter* e : {&a, &b, &c}) {
        e->Play();
        Step(*e, 8, budget);
    }
    // The loop below indexes b by a's count, so unequal counts have to end the test here.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (size_t i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    EXPECT_NE(a.particles()[0].velocity, c.particles()[0].velocity);
}
