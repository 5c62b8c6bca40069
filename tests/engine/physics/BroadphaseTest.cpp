// The trigger pairs a step reports are exactly those a test of every pair finds, in
// crowded layouts: zones from a hand's width to a city block, on layers that meet
// only some others, moved, resized, switched off, removed and re-layered between steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "WorldFixture.h"

namespace {

using namespace physics_test;

using Pair = std::pair<uint32_t, uint32_t>;  // collider indices, smaller first

/// Small deterministic generator, so every run builds the same layout.
struct Lcg {
    uint32_t state;
    // Unsigned arithmetic wraps at 2^32 by definition, so a given seed yields the same sequence on
    // every platform.
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
    // The low bits of a generator of this kind repeat soonest, so both helpers drop eight of them.
    // The 24 bits left fit a float exactly, and the fraction runs from 0 to just below 1.
    float Uniform(float lo, float hi) { return lo + (hi - lo) * float(Next() >> 8) / 16777216.0f; }
    int Below(int n) { return int(Next() >> 8) % n; }
};

constexpr float kRadii[] = {0.3f, 1.0f, 3.5f, 14.0f, 20.0f, 90.0f};  // 90: wider than 256 cells
constexpr int kZoneLayer = 3;  // meets layer 1 only

struct Crowd {
    World world;
    std::vector<ColliderId> colliders;
    std::vector<BodyId> bodies;

    explicit Crowd(uint32_t seed) {
        // The loop also covers layer 3 against itself, so two colliders on that layer do not pair
        // until a case changes the table.
        for (int layer = 0; layer < 32; ++layer)
            world.SetLayerCollision(kZoneLayer, layer, layer == 1);
        Lcg random{seed};
        for (int i = 0; i < 300; ++i) {
            const glm::vec3 at(random.Uniform(-100.0f, 100.0f), random.Uniform(0.0f, 4.0f),
                               random.Uniform(-100.0f, 100.0f));
            ColliderDesc desc;
            // Mostly small things, some zones, a few huge ones.
            const int size = random.Below(20);
            // Sizes 0 to 11 pick one of the three small radii, 12 to 18 pick 14 or 20, and 19
            // picks 90. Size 13, for example, gives index 3 + 1 and so radius 20.
            desc.shape = Shape::Sphere(kRadii[size < 12 ? size % 3 : (size < 19 ? 3 + size % 2 : 5)]);
            desc.isTrigger = random.Below(3) == 0;
            desc.layer = random.Below(4);
            if (random.Below(4) != 0) {  // most belong to kinematic bodies, the rest are static
                BodyDesc body;
                // The position goes either here or into the collider's own pose, not both; a
                // collider on a body keeps the default pose in its descriptor.
                body.pose.position = at;
                body.settings.isKinematic = true;
                body.settings.useGravity = false;
                desc.body = world.AddBody(body);
                bodies.push_back(desc.body);
            } else {
                desc.pose.position = at;
            }
            colliders.push_back(world.AddCollider(desc));
        }
    }

    /// Every pair that must report, from the colliders as the world has them now; pairs
    /// within a millimetre of touching are left to `borderline`.
    std::set<Pair> BruteForce(std::set<Pair>& borderline) const {
        std::set<Pair> expected;
        for (size_t i = 0; i < colliders.size(); ++i)
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                const ColliderId a = colliders[i], b = colliders[j];
                // Removed colliders stay in the list, so this check has to come before their
                // descriptors are read.
                if (!world.IsAlive(a) || !world.IsAlive(b)) continue;
                const ColliderDesc& da = world.collider(a);
                const ColliderDesc& db = world.collider(b);
                if (!da.enabled || !db.enabled || !(da.isTrigger || db.isTrigger)) continue;
                const bool bodyA = world.IsAlive(da.body), bodyB = world.IsAlive(db.body);
                // A body that was removed counts as no body, so its collider is judged as static;
                // two static colliders do not report each other.
                if (!bodyA && !bodyB) continue;
                if (bodyA && bodyB && da.body == db.body) continue;
                if (!world.LayersCollide(da.layer, db.layer)) continue;
                // Every shape here is a sphere, so the distance between centres less both radii is
                // the exact gap. Radii 3.5 and 1.0 at distance 4.2 give -0.3, an overlap.
                const float gap = glm::distance(world.ColliderWorldPose(a).position,
                                                world.ColliderWorldPose(b).position) -
                                  da.shape.radius - db.shape.radius;
                // Sorting the two indices lets this pair equal the reported one whichever collider
                // the event names first.
                const Pair pair = std::minmax(a.index, b.index);
                if (std::abs(gap) < 1e-3f)
                    borderline.insert(pair);
                else if (gap < 0.0f)
                    expected.insert(pair);
            }
        return expected;
    }

    // Enter and Stay together are the pairs that overlap in the step. An Exit names a pair that
    // has just ended, so it is left out.
    std::set<Pair> Reported() const {
        std::set<Pair> found;
        for (const ContactEvent& e : world.events())
            if (e.type == ContactEventType::TriggerEnter || e.type == ContactEventType::TriggerStay)
                found.insert(std::minmax(e.a.index, e.b.index));
        return found;
    }

    // Call this straight after a step: the events describe that step, while the brute force reads
    // the world as it is now, so a change in between would make the two disagree.
    void ExpectSameAsBruteForce(const char* when) const {
        std::set<Pair> borderline;
        const std::set<Pair> expected = BruteForce(borderline);
        std::set<Pair> reported = Reported();
        // Rounding may decide a borderline pair either way. It is not in the expected set, so
        // taking it out of the reported set accepts both answers.
        for (const Pair& pair : borderline) reported.erase(pair);
        EXPECT_EQ(reported, expected) << when;
        // Two empty sets would also be equal, so this keeps the comparison from passing on a
        // layout with hardly any overlaps.
        EXPECT_GT(expected.size(), 50u) << when << ": the layout should be crowded";
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(Crowd&, Lcg&)> change;
    // GoogleTest finds this overload by argument lookup and prints the case by its name in failure
    // messages.
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class BroadphaseTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(BroadphaseTest, ReportsExactlyThePairsATestOfEveryPairFinds) {
    for (uint32_t seed : {1u, 7u, 42u}) {
        Crowd crowd(seed);
        crowd.world.Step(kStep);
        crowd.ExpectSameAsBruteForce("first step");
        // The change has its own generator, so its draws do not depend on how many the layout used
        // up. Seed 7 gives 222.
        Lcg random{seed * 31u + 5u};
        GetParam().change(crowd, random);
        crowd.world.Step(kStep);
        crowd.ExpectSameAsBruteForce(GetParam().name);
        // Nothing changes before this step, so it shows whether the change left stale pairs behind
        // or lost any once it was absorbed.
        crowd.world.Step(kStep);
        crowd.ExpectSameAsBruteForce("the step after");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BroadphaseTest,
    ::testing::Values(
        ChangeCase{"Still", [](Crowd&, Lcg&) {}},
        ChangeCase{"Moved",
                   [](Crowd& c, Lcg& r) {
                       for (size_t i = 0; i < c.bodies.size(); i += 2) {
                           Pose pose = c.world.BodyPose(c.bodies[i]);
                           pose.position += glm::vec3(r.Uniform(-30.0f, 30.0f), 0.0f,
                                                      r.Uniform(-30.0f, 30.0f));
                           c.world.SetBodyPose(c.bodies[i], pose);
                       }
                   }},
        ChangeCase{"Resized",
                   [](Crowd& c, Lcg& r) {
                       // The six radii are equally likely here, so 90 turns up far more often than
                       // in the first layout, and colliders both grow and shrink.
                       for (size_t i = 0; i < c.colliders.size(); i += 3)
                           c.world.SetColliderShape(c.colliders[i], Shape::Sphere(kRadii[r.Below(6)]));
                   }},
        ChangeCase{"Disabled",
                   [](Crowd& c, Lcg&) {
                       for (size_t i = 0; i < c.colliders.size(); i += 4)
                           c.world.SetColliderEnabled(c.colliders[i], false);
                   }},
        ChangeCase{"Removed",
                   [](Crowd& c, Lcg&) {
                       for (size_t i = 0; i < c.colliders.size(); i += 5)
                           c.world.RemoveCollider(c.colliders[i]);
                   }},
        ChangeCase{"BodiesRemovedLeaveStaticColliders",
                   [](Crowd& c, Lcg&) {
                       // The colliders of a removed body may now pair only with colliders whose
                       // body is still alive, although none of them moved.
                       for (size_t i = 0; i < c.bodies.size(); i += 3) c.world.RemoveBody(c.bodies[i]);
                   }},
        ChangeCase{"Relayered",
                   [](Crowd& c, Lcg& r) {
                       for (size_t i = 0; i < c.colliders.size(); i += 2)
                           c.world.SetColliderLayer(c.colliders[i], r.Below(4));
                   }},
        ChangeCase{"TriggersTurnedSolidAndBack",
                   [](Crowd& c, Lcg&) {
                       // The flag is flipped, so in one pass some pairs gain their only trigger
                       // and others lose it.
                       for (size_t i = 0; i < c.colliders.size(); i += 3)
                           c.world.SetColliderTrigger(c.colliders[i],
                                                      !c.world.collider(c.colliders[i]).isTrigger);
                   }},
        ChangeCase{"ZonesMeetEverythingAgain",
                   [](Crowd& c, Lcg&) {
                       // This undoes the constructor's table while every collider stays put, so
                       // pairs that the layers held back must appear without any movement.
                       for (int layer = 0; layer < 32; ++layer)
                           c.world.SetLayerCollision(kZoneLayer, layer, true);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
