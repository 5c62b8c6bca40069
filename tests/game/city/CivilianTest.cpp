/*
 * Puts pedestrians on a flat floor, steps the world frame by frame, and checks how they wander and
 * how they fall when struck. The wandering tests drive CivilianScript's heading, speed and
 * distance to the hero, and add up the path actually walked. The knock test brings strikes and
 * thrown bodies to CivilianForceImpact and follows the fall until the pedestrian is switched off.
 * Tests that loop over cases build a new hero or pedestrian as needed and destroy them at the end
 * of a pass, so that one case does not affect the next.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "CityTestWorld.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/city/CivilianForceImpact.h"
#include "game/gameplay/city/CivilianScript.h"
#include "game/gameplay/city/PedestrianSpawner.h"

namespace {

class Civilians : public CityTestWorld {
protected:
    Civilians() {
        engine::GameObject* ground = engine.CreateGameObject("Ground");
        ground->SetTag(std::string(GameTags::Floor));
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        floor->size = {400.0f, 1.0f, 400.0f};
        // Half the box's height below the origin, so the walking surface is y = 0 and a pedestrian
        // spawned at y = 0.02 starts just above it.
        floor->center = {0.0f, -0.5f, 0.0f};
    }

    /// A pedestrian as the crowd makes them, on open ground.
    engine::GameObject* Pedestrian(glm::vec3 at = {0.0f, 0.02f, 0.0f}) {
        // The crowd's own builder attaches the CivilianScript, CivilianForceImpact and Animator
        // that the tests fetch from the result.
        return PedestrianSpawner::Build(engine, at, 0, nullptr);
    }
};

TEST_F(Civilians, ANewHeadingStaysWithinTheClampedRange) {
    struct Case {
        float from, change, low, high;
    };
    // The bounds are from ± change, cut to 0..360 and not wrapped: 10 ± 30 gives 0..40 rather than
    // starting at -20, and 350 ± 30 stops at 360.
    const Case cases[] = {
        {10, 30, 0, 40}, {350, 30, 320, 360}, {180, 30, 150, 210},
        {0, 30, 0, 30},  {360, 30, 330, 360}, {5, 90, 0, 95},
    };
    CivilianScript* walk = Pedestrian()->GetComponent<CivilianScript>();
    for (const Case& c : cases) {
        walk->maxHeadingChange = c.change;
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 400; ++i) {
            // Start again from the same heading before each draw; otherwise the draws would drift
            // from one to the next and leave the range around c.from.
            walk->SetHeading(c.from);
            walk->NewHeading();
            lowest = std::min(lowest, walk->heading());
            highest = std::max(highest, walk->heading());
            ASSERT_EQ(walk->targetRotation(), glm::vec3(0.0f, walk->heading(), 0.0f));
        }
        EXPECT_GE(lowest, c.low) << "from " << c.from;
        EXPECT_LE(highest, c.high) << "from " << c.from;
        // Spread over the whole range, not half of it.
        const float tenth = (c.high - c.low) * 0.1f;
        // For 0..40 a tenth is 4, so the 400 draws must reach below 4 and above 36. A picker that
        // only ever turned one way would fail here.
        EXPECT_LT(lowest, c.low + tenth) << "from " << c.from;
        EXPECT_GT(highest, c.high - tenth) << "from " << c.from;
    }
}

TEST_F(Civilians, WanderingNeverWrapsAndWalksAtItsSpeed) {
    engine::GameObject* walker = Pedestrian();
    auto* walk = walker->GetComponent<CivilianScript>();
    walk->maxHeadingChange = 120.0f;  // reach the ends of the range often
    // Set after the pedestrian woke with its first wait already running, so this interval counts
    // only from the second heading on.
    walk->directionChangeInterval = 0.2f;
    walk->speed = 2.0f;
    const float first = walk->heading();
    EXPECT_GE(first, 0.0f);
    EXPECT_LE(first, 360.0f);
    float lowest = 1e9f, highest = -1e9f;
    int changes = 0;
    float last = first;
    glm::vec3 before = walker->transform().position();
    float walked = 0.0f;
    for (int i = 0; i < 1500; ++i) {
        Step();
        const float h = walk->heading();
        ASSERT_GE(h, 0.0f);
        ASSERT_LE(h, 360.0f);
        // The body's yaw is checked as well as the heading, with a hundredth of a degree for
        // rounding: turning must not pass through the 0/360 seam either.
        const float yaw = walker->transform().eulerAngles().y;
        ASSERT_GE(yaw, -0.01f);
        ASSERT_LE(yaw, 360.01f);
        // Counts the frames where the heading differs from the previous frame's, so a new heading
        // equal to the old one would not show.
        changes += h != last ? 1 : 0;
        last = h;
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
        const glm::vec3 now = walker->transform().position();
        // Adds up the ground covered frame by frame, because the path bends and the straight line
        // from start to end would be shorter. Height is left out.
        walked += glm::length(glm::vec2(now.x - before.x, now.z - before.z));
        before = now;
    }
    // 30 s: the first wait was the 1 s it had when it woke, then one heading every 0.2 s.
    EXPECT_NEAR(changes, 1 + 29 * 5, 1);
    EXPECT_LT(lowest, 40.0f);
    EXPECT_GT(highest, 320.0f);
    EXPECT_NEAR(walked, 2.0f * 30.0f, 1.5f);
}

TEST_F(Civilians, AwayFromTheHeroItWalksInStepsAsFarAndRestsItsAnimator) {
    struct Case {
        float heroAt;  // metres east of the pedestrian
        bool animated;
    };
    // The switch to far behaviour lies somewhere between 40 and 120 metres; the first two cases
    // must both stay animated.
    const Case cases[] = {{3.0f, true}, {40.0f, true}, {120.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroAt);
        engine::GameObject* hero = engine.CreateGameObject("Hero");
        hero->SetTag(std::string(GameTags::Player));
        engine::GameObject* walker = Pedestrian();
        auto* walk = walker->GetComponent<CivilianScript>();
        walk->speed = 2.0f;
        hero->transform().SetPosition(walker->transform().position() + glm::vec3(c.heroAt, 0, 0));
        Seconds(0.1);
        glm::vec3 before = walker->transform().position();
        float walked = 0.0f;
        for (int i = 0; i < 500; ++i) {  // 10 s
            Step();
            const glm::vec3 now = walker->transform().position();
            walked += glm::length(glm::vec2(now.x - before.x, now.z - before.z));
            before = now;
            // The hero is moved along with the pedestrian, so the distance holds at heroAt and the
            // case cannot cross between near and far midway.
            hero->transform().SetPosition(now + glm::vec3(c.heroAt, 0, 0));
        }
        // 2 m/s for 10 s, near or far: fewer, longer moves must add up to the same distance.
        EXPECT_NEAR(walked, 20.0f, 0.6f);
        EXPECT_EQ(walker->GetComponent<engine::Animator>()->enabled(), c.animated);
        EXPECT_EQ(walk->far(), !c.animated);
        // Both go before the next case, which creates another object with the Player tag.
        engine.DestroyImmediate(walker);
        engine.DestroyImmediate(hero);
    }
}

TEST_F(Civilians, KnockedByThePunchKickOrASpinnerFallsAndIsGoneTwoSecondsLater) {
    struct Case {
        const char* name;
        std::string_view tag;
        bool body;  // a thrown body rather than a strike box
        bool knocks;
    };
    const Case cases[] = {
        {"punch", GameTags::HPunch, false, true},
        {"kick", GameTags::HKick, false, true},
        {"spinner", GameTags::Spinner, true, true},
        {"enemy punch", GameTags::EPunch, false, false},
        {"a bullet", GameTags::Bullet, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero stands west of the pedestrian and faces north (+Z).
        engine::GameObject* hero = engine.CreateGameObject("Hero");
        hero->SetTag(std::string(GameTags::Player));
        // The blow comes along +X while the hero faces +Z, so the direction of the push shows
        // which of the two it follows.
        hero->transform().SetPosition({-3.0f, 0.0f, 0.0f});
        engine::GameObject* walker = Pedestrian();
        Seconds(0.2);
        auto* impact = walker->GetComponent<CivilianForceImpact>();
        ASSERT_EQ(impact->target.get(), hero);
        ASSERT_TRUE(impact->anim);

        engine::GameObject* hit = engine.CreateGameObject("Hit");
        hit->SetTag(std::string(c.tag));
        const glm::vec3 at = walker->transform().position();
        if (c.body) {
            // At 20 m/s the body covers 0.4 m a step, so it crosses the 2.5 m in about seven
            // steps, well inside the 25 allowed below. Without gravity it keeps its height.
            hit->transform().SetPosition(at + glm::vec3(-2.5f, 1.0f, 0.0f));
            hit->AddComponent<engine::SphereCollider>()->radius = 0.3f;
            auto* body = hit->AddComponent<engine::Rigidbody>();
            body->mass = 0.1f;
            body->useGravity = false;
            body->SetVelocity({20.0f, 0.0f, 0.0f});  // thrown at the pedestrian from the west
        } else {
            // The strike box is placed right over the pedestrian; as a trigger it reports the
            // overlap but pushes nothing, so any movement comes from the knock itself.
            hit->transform().SetPosition(at + glm::vec3(0.0f, 1.0f, 0.0f));
            auto* box = hit->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {1.2f, 1.0f, 1.4f};
        }
        int steps = 0;
        // Stops at the step of the knock, so the times below are measured from it. A case that
        // does not knock runs all 25 steps, half a second.
        while (!impact->knocked() && steps < 25) {
            Step();
            ++steps;
        }
        if (!c.knocks) {
            EXPECT_FALSE(impact->knocked());
            // Longer than the 2 s after which a knocked pedestrian is gone, so a late reaction
            // would be caught too.
            Seconds(2.5);
            EXPECT_TRUE(walker->activeSelf());
            EXPECT_FALSE(impact->anim->GetBool("Fall"));
        } else {
            ASSERT_TRUE(impact->knocked());
            // Removed at once, so that further contact with it cannot add to the push measured
            // below.
            engine.DestroyImmediate(hit);
            const glm::vec3 knockedAt = walker->transform().position();
            EXPECT_TRUE(impact->anim->GetBool("Fall"));
            EXPECT_FALSE(walker->GetComponent<CivilianScript>()->enabled()) << "stops wandering";
            Seconds(1.9);
            EXPECT_TRUE(walker->activeSelf());
            const glm::vec3 pushed = walker->transform().position() - knockedAt;
            EXPECT_GT(pushed.z, 0.8f) << "along the hero's facing";
            EXPECT_LT(std::abs(pushed.x), 0.3f) << "not along the blow";
            // 1.9 s and 0.16 s make 2.06 s, so the two checks bracket the 2 s mark closely.
            Seconds(0.16);
            EXPECT_FALSE(walker->activeSelf()) << "gone 2 s after the knock";
        }
        engine.DestroyImmediate(walker);
        // Looked up by name because the knocked cases have already destroyed theirs.
        if (engine::GameObject* left = engine.Find("Hit")) engine.DestroyImmediate(left);
        engine.DestroyImmediate(hero);
    }
}

}  // namespace
