// Ray effects: first hit ahead by layer, one report per collider entering the
// ray, the impact and the line, switching off after the configured time.
#include "EffectsFixture.h"
#include "engine/render/LineRenderer.h"

namespace effects_test {
namespace {

// A beam 1 m up, starting 0.6 m ahead of the hero, with two walls in line on layers 8 and 9. Their
// near faces are at z 4.5 and 9.5, both within the 20 m range.
class RayEffectTest : public EffectsTest {
protected:
    RayEffectTest() {
        near = Wall("Near", {0.0f, 1.0f, 5.0f}, glm::vec3(1.0f), 8);
        far = Wall("Far", {0.0f, 1.0f, 10.0f}, glm::vec3(1.0f), 9);
        beam = EffectObject<RayEffect>("Beam", {0.0f, 1.0f, 0.6f});
        beam->distance = 20.0f;
    }
    GameObject* near;
    GameObject* far;
    Hooked<RayEffect>* beam;
};

// Each case switches the beam off, changes the mask and switches it on again, so every mask gets a
// fresh start.
TEST_F(RayEffectTest, ReportsTheFirstHitAheadOnItsLayersToTheHook) {
    struct Case {
        LayerMask mask;
        const char* expected;  // nullptr: nothing hit
        float pointZ;
    };
    // With both layers allowed the nearer wall wins. With only layer 9 the ray goes through the
    // near wall and ends at 10 - 0.5 = 9.5.
    for (const Case& c : {Case{kAllLayers, "Near", 4.5f}, Case{Tags::MaskOf(9), "Far", 9.5f},
                          Case{Tags::MaskOf(8) | Tags::MaskOf(9), "Near", 4.5f},
                          Case{Tags::MaskOf(3), nullptr, 0.0f}}) {
        beam->gameObject().SetActive(false);
        beam->calls.clear();
        beam->hitMask = c.mask;
        beam->gameObject().SetActive(true);
        // Three frames on the same wall, so a report made every frame would show up as three
        // calls.
        Frames(3);
        if (!c.expected) {
            EXPECT_TRUE(beam->calls.empty()) << c.mask;
            EXPECT_EQ(beam->target(), nullptr);
            EXPECT_FALSE(beam->impact->activeSelf());
            // The beam starts at 0.6, so its full 20 m end at 20.6.
            EXPECT_NEAR(beam->endPoint().z, 20.6f, 1e-4f) << "a miss reaches the full distance";
            continue;
        }
        ASSERT_EQ(beam->calls.size(), 1u)
            << c.mask << ": reported once while it stays under the ray";
        EXPECT_EQ(beam->calls[0].object, c.expected);
        EXPECT_NEAR(beam->calls[0].point.z, c.pointZ, 1e-4f);
        EXPECT_TRUE(beam->handledFirst[0]) << "the hook runs after the impact is placed";
        // The count starts over with each switch-on: it is 1 again in every case that hits.
        EXPECT_EQ(beam->hitCount(), 1);
        ASSERT_TRUE(beam->lastHit());
        EXPECT_EQ(beam->lastHit()->collider.get(), beam->target());
        EXPECT_NEAR(beam->impact->transform().position().z, c.pointZ, 1e-4f);
    }
}

// The fist's surface is at z 1.2 and the zone's at 1.0, both ahead of the near wall at 4.5. Calls
// are not cleared in this test, so the expected counts add up from step to step.
TEST_F(RayEffectTest, IgnoresTriggersItsOwnHeroAndReportsEachNewTarget) {
    // A detection zone, and the hero's own fist, both between the beam and the wall.
    Wall("Zone", {0.0f, 1.0f, 2.0f}, glm::vec3(2.0f))->GetComponent<BoxCollider>()->isTrigger =
        true;
    GameObject* fist = engine.CreateGameObject("Fist", hero);
    fist->transform().localPosition = {0.0f, 1.0f, 1.5f};
    fist->AddComponent<SphereCollider>()->radius = 0.3f;

    beam->gameObject().SetActive(true);
    Frames(2);
    ASSERT_EQ(beam->calls.size(), 1u);
    EXPECT_EQ(beam->calls[0].object, "Near");

    // The near wall goes away: the far one is a new target; coming back, so is the near one.
    near->SetActive(false);
    Frames(2);
    near->SetActive(true);
    Frames(2);
    ASSERT_EQ(beam->calls.size(), 3u);
    EXPECT_EQ(beam->calls[1].object, "Far");
    EXPECT_EQ(beam->calls[2].object, "Near");

    // Turned away from everything: no target, the impact goes off.
    hero->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // The beam is the hero's child and turns with it, so it now points along -Z, where nothing
    // stands.
    Frames(2);
    EXPECT_EQ(beam->target(), nullptr);
    EXPECT_FALSE(beam->impact->activeSelf());

    beam->gameObject().SetActive(false);
    hero->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    // Set while the beam is off, so the new run begins with triggers included and meets the zone's
    // face at z 1 first.
    beam->hitTriggers = true;
    beam->gameObject().SetActive(true);
    Frames(2);
    ASSERT_EQ(beam->calls.size(), 4u);
    EXPECT_EQ(beam->calls[3].object, "Zone")
        << "triggers count when asked; the own fist never does";
}

// The line gets two points in world space: the beam's start and the hit.
TEST_F(RayEffectTest, DrawsItsLineToTheHitAndPlaysItsParticlesOnSwitchOn) {
    auto* line = beam->gameObject().AddComponent<LineRenderer>();
    auto* glow = beam->gameObject().AddComponent<ParticleSystem>();
    // With playOnAwake off, the particles play because the effect starts them. That is checked
    // before any frame runs.
    glow->playOnAwake = false;
    glow->SetLooping(true);
    beam->gameObject().SetActive(true);
    EXPECT_TRUE(glow->isPlaying());
    Frames(2);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->GetPosition(0).z, 0.6f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).z, 4.5f, 1e-4f);
    EXPECT_TRUE(beam->impact->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(RayEffectTest, SwitchesItselfOffAfterTheConfiguredScaledTime) {
    beam->deactivateAfter = 1.5f;
    beam->gameObject().SetActive(true);
    // The limit lies between the two checks: 74 frames are 1.48 s and 76 are 1.52 s.
    Frames(74);  // 1.48 s
    EXPECT_TRUE(beam->gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(beam->gameObject().activeSelf());
    EXPECT_FALSE(beam->impact->activeSelf());

    // Switched on again, it starts over: a fresh report, a fresh 1.5 s; paused, it waits.
    beam->calls.clear();
    beam->gameObject().SetActive(true);
    Frames(50);
    EXPECT_EQ(beam->calls.size(), 1u);
    // 50 frames × 0.02 s = 1 s, so the time of the first run is not carried over.
    EXPECT_NEAR(beam->activeTime(), 1.0f, 1e-3f);
    engine.time().timeScale = 0.0f;
    // 100 frames would be 2 s, more than the 0.5 s left, but at timeScale 0 none of it counts.
    Frames(100);
    EXPECT_TRUE(beam->gameObject().activeSelf());
    engine.time().timeScale = 1.0f;
    // 1.0 s before the pause plus 26 × 0.02 = 0.52 s makes 1.52 s, just over the limit.
    Frames(26);
    EXPECT_FALSE(beam->gameObject().activeSelf());
}

TEST_F(RayEffectTest, WithoutDeactivateAfterItStaysOn) {
    beam->gameObject().SetActive(true);
    // 10 s of game time with deactivateAfter left at its default.
    Frames(500);
    EXPECT_TRUE(beam->gameObject().activeSelf());
}

}  // namespace
}  // namespace effects_test
