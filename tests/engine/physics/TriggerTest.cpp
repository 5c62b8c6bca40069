// Trigger pairs: which pairs report, and enter / stay / exit in order.
#include <ostream>
#include <string>

#include "WorldFixture.h"

namespace physics_test {
namespace {

/// One letter per trigger event of the last step: E enter, s stay, X exit (only those
/// of `of` when given).
std::string TriggerLog(const World& world, ColliderId of = {}) {
    std::string log;
    for (const ContactEvent& e : world.events()) {
        // The filter keeps an event when the given collider is on either side, so callers need not
        // know whether it was reported as a or b. A default-constructed id is not valid and
        // switches the filter off, which logs the whole world.
        if (of.valid() && e.a != of && e.b != of) continue;
        if (e.type == ContactEventType::TriggerEnter) log += 'E';
        if (e.type == ContactEventType::TriggerStay) log += 's';
        if (e.type == ContactEventType::TriggerExit) log += 'X';
    }
    return log;
}

// The distances decide this test. The punch box is centred at x = 0.75 with half size 0.2, so its
// near face is at x = 0.55. The hit zone reaches 0.6 and overlaps it, while the solid capsule
// reaches only 0.5 and stays clear.
TEST(TriggerTest, HitBoxSwitchedOnAndOffEntersStaysAndExits) {
    World world;
    AddFloor(world);
    // An enemy standing on the floor with its hit trigger, and the hero's punch box in front of it.
    BodySettings enemy;
    // The enemy's body is dynamic, so without this the capsule could tip over and the 0.05 m
    // margins on both sides of the punch box would no longer hold.
    enemy.freezeRotation = true;
    const BodyId body = AddBody(world, Shape::Capsule(0.5f, 2.0f), {0.0f, 1.0f, 0.0f}, enemy);
    ColliderDesc hitZone;
    hitZone.shape = Shape::Capsule(0.6f, 2.0f);
    hitZone.isTrigger = true;
    hitZone.body = body;
    world.AddCollider(hitZone);
    const ColliderId punch =
        AddBox(world, {0.75f, 1.2f, 0.0f}, glm::vec3(0.2f), 0, true);  // reaches the zone only
    // A collider starts enabled, so it is switched off before the first step. Otherwise step 0
    // would already log an enter.
    world.SetColliderEnabled(punch, false);
    std::string log;
    for (int step = 0; step < 12; ++step) {
        // Switching comes before Step, so the change shows in the same step's events. Enabling at
        // step 2 gives E in step 2 and s in steps 3 and 4, and disabling at step 5 gives X in step
        // 5. The second window gives E, s and X in steps 8, 9 and 10.
        if (step == 2 || step == 8) world.SetColliderEnabled(punch, true);    // strike window opens
        if (step == 5 || step == 10) world.SetColliderEnabled(punch, false);  // and closes
        world.Step(kStep);
        // The bar closes every step, including silent ones, so the expected string fixes the step
        // in which each event falls and not just their order.
        log += TriggerLog(world, punch) + "|";
    }
    EXPECT_EQ(log, "||E|s|s|X|||E|s|X||");
}

TEST(TriggerTest, EveryEventNamesBothSidesWithTheirUserData) {
    World world;
    ColliderDesc zone;
    zone.shape = Shape::Sphere(3.0f);
    zone.isTrigger = true;
    zone.userData = 11;
    const ColliderId zoneId = world.AddCollider(zone);
    MoverDesc hero;
    hero.position = {0.0f, 0.0f, 0.0f};
    hero.userData = 22;
    const ColliderId heroId = world.AddMover(hero);
    world.Step(kStep);
    ASSERT_EQ(world.events().size(), 1u);
    // This reference is used only until the next Step. After that the test calls events() again,
    // because the list describes the last step.
    const ContactEvent& e = world.events()[0];
    EXPECT_EQ(e.type, ContactEventType::TriggerEnter);
    EXPECT_EQ(e.a, zoneId);
    EXPECT_EQ(e.b, heroId);
    EXPECT_EQ(e.userDataA, 11u);
    EXPECT_EQ(e.userDataB, 22u);
    // The exit is reported by the step after the removal, when the id is already dead. The event
    // must therefore still carry the removed collider's user data, as a receiver could no longer
    // look it up.
    world.RemoveCollider(zoneId);  // the zone's object is destroyed
    world.Step(kStep);
    ASSERT_EQ(world.events().size(), 1u);
    EXPECT_EQ(world.events()[0].type, ContactEventType::TriggerExit);
    EXPECT_EQ(world.events()[0].userDataA, 11u);
    EXPECT_EQ(world.events()[0].userDataB, 22u);
    EXPECT_FALSE(world.IsAlive(zoneId));
    // One exit ends the pair. A further step must not report the removed zone again.
    world.Step(kStep);
    EXPECT_TRUE(world.events().empty());
}

TEST(TriggerTest, MoverWalkingThroughAZoneEntersStaysAndLeaves) {
    World world;
    AddFloor(world);
    AddBox(world, {5.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0, true);  // a mission point
    const ColliderId hero = AddCharacter(world, {0.0f, 0.08f, 0.0f});
    std::string log;
    // A hundred steps of 0.1 m carry the mover from x = 0 to about x = 10, well past the zone. It
    // should enter after roughly 35 steps and leave after roughly 65.
    for (int step = 0; step < 100; ++step) {
        world.Move(hero, {0.1f, -0.01f, 0.0f});  // 5 m/s
        world.Step(kStep);
        const std::string events = TriggerLog(world);
        // Repeats are folded: events are appended only when their last letter differs from the
        // last one logged. The many steps spent inside the zone thus leave a single s, and the
        // result does not depend on the exact step count.
        if (!events.empty() && (log.empty() || log.back() != events.back())) log += events;
    }
    // Enters when the capsule (radius 0.5) reaches x = 3.5, leaves after x = 6.5.
    EXPECT_EQ(log, "EsX");
}

// The kinds of collider that can form a pair. AddSide turns each into a real one: the static kinds
// are boxes without a body, the kinematic and dynamic kinds are spheres on a body, and Mover is a
// character.
enum class Side {
    StaticSolid,
    StaticTrigger,
    Mover,
    KinematicSolid,
    KinematicTrigger,
    DynamicSolid,
    DynamicTrigger
};

// One row of the pair table. The field reports tells whether a single step with both sides
// overlapping must log an enter.
struct PairCase {
    const char* name;
    Side first, second;
    bool reports;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

// Places one side with its centre at the given point and returns its collider id, whichever kind
// it is, so that tests can treat all kinds alike.
ColliderId AddSide(World& world, Side side, const glm::vec3& at) {
    if (side == Side::Mover) {
        MoverDesc desc;
        // A mover's position is at its feet, while the other shapes are placed by their centre.
        // Lowering it by 1 m, half the height of 2, puts its middle at the requested point.
        desc.position = at - glm::vec3(0.0f, 1.0f, 0.0f);
        return world.AddMover(desc);
    }
    const bool trigger = side == Side::StaticTrigger || side == Side::KinematicTrigger ||
                         side == Side::DynamicTrigger;
    if (side == Side::StaticSolid || side == Side::StaticTrigger)
        return AddBox(world, at, glm::vec3(0.5f), 0, trigger);
    BodySettings settings;
    // Without gravity a dynamic sphere is not pulled away from the place where the overlap was set
    // up.
    settings.useGravity = false;
    settings.isKinematic = side == Side::KinematicSolid || side == Side::KinematicTrigger;
    ColliderId id;
    // AddBody returns the body's id, so the collider's id has to come back through the pointer.
    AddBody(world, Shape::Sphere(0.5f), at, settings, &id, trigger);
    return id;
}

class TriggerPairTest : public ::testing::TestWithParam<PairCase> {};

// The centres are 0.3 m apart and each shape reaches at least 0.5 m sideways, so the sides overlap
// from the start and one step is enough to decide. Contacts between solids add no letter to the
// log.
TEST_P(TriggerPairTest, ReportsWhenATriggerMeetsSomethingThatMoves) {
    const PairCase& c = GetParam();
    World world;
    AddSide(world, c.first, {0.0f, 5.0f, 0.0f});
    AddSide(world, c.second, {0.3f, 5.0f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(TriggerLog(world), c.reports ? "E" : "") << c.name;
}

// The two silent rows show the two conditions: a static trigger with a static solid has nothing
// that moves, and two solids have no trigger. Two triggers do report each other when they sit on
// bodies. The names become test name suffixes, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(
        PairCase{"StaticTriggerAndStaticSolid", Side::StaticTrigger, Side::StaticSolid, false},
        PairCase{"StaticTriggerAndMover", Side::StaticTrigger, Side::Mover, true},
        PairCase{"StaticTriggerAndKinematicSolid", Side::StaticTrigger, Side::KinematicSolid, true},
        PairCase{"StaticTriggerAndDynamicSolid", Side::StaticTrigger, Side::DynamicSolid, true},
        PairCase{"KinematicTriggerAndStaticSolid", Side::KinematicTrigger, Side::StaticSolid, true},
        PairCase{"KinematicTriggerAndMover", Side::KinematicTrigger, Side::Mover, true},
        PairCase{"DynamicTriggerAndKinematicTrigger", Side::DynamicTrigger, Side::KinematicTrigger,
                 true},
        PairCase{"TwoSolids", Side::KinematicSolid, Side::StaticSolid, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerTest, CollisionMatrixAndOwnBodyKeepPairsApart) {
    World world;
    // The pair is set as (3, 4) and read back as (4, 3), because the matrix must not depend on the
    // order of the layers.
    world.SetLayerCollision(3, 4, false);
    EXPECT_FALSE(world.LayersCollide(4, 3));
    const ColliderId zone = AddBox(world, {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), 3, true);
    BodySettings settings;
    settings.useGravity = false;
    settings.isKinematic = true;
    ColliderId solid;
    const BodyId body = AddBody(world, Shape::Sphere(0.5f), {0.0f, 0.0f, 0.0f}, settings, &solid);
    // AddBody takes no layer, so the solid part is moved to layer 4 afterwards, but still before
    // the first step could pair it.
    world.SetColliderLayer(solid, 4);
    ColliderDesc ownTrigger;  // a trigger on the same body, overlapping its solid part
    ownTrigger.shape = Shape::Sphere(1.0f);
    ownTrigger.isTrigger = true;
    ownTrigger.body = body;
    ownTrigger.layer = 5;
    world.AddCollider(ownTrigger);
    world.Step(kStep);
    // Only the body's own trigger (layer 5) meets the zone (layer 3).
    EXPECT_EQ(TriggerLog(world), "E");
    // Now the zone and the solid part enter (E) while the zone and the body's own trigger stay
    // (s). The two parts of the same body still add nothing. The comparison also fixes the order
    // of the two events.
    world.SetLayerCollision(3, 4, true);
    world.Step(kStep);
    EXPECT_EQ(TriggerLog(world), "Es");  // the zone and the solid part now meet too
    (void)zone;
}

// A collider made a trigger after it was placed (and back again) pairs as what it is now,
// on whichever side the switched one sits and whatever the other side is.
TEST(TriggerTest, ColliderSwitchedToTriggerAndBackPairsAsItIsNow) {
    // Both sides start as solids, and only the first one is switched.
    struct SwitchCase {
        const char* name;
        Side switched, other;
    };
    const SwitchCase cases[] = {
        {"StaticBecomesZoneForAMover", Side::StaticSolid, Side::Mover},
        {"StaticBecomesZoneForAKinematicBody", Side::StaticSolid, Side::KinematicSolid},
        {"KinematicBecomesZoneOverAStatic", Side::KinematicSolid, Side::StaticSolid},
        {"KinematicBecomesZoneForAMover", Side::KinematicSolid, Side::Mover},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        const ColliderId switched = AddSide(world, c.switched, {0.0f, 5.0f, 0.0f});
        AddSide(world, c.other, {0.3f, 5.0f, 0.0f});
        std::string log;
        for (int step = 0; step < 5; ++step) {
            // Step 0 has two solids and logs nothing. The switch before step 1 gives E, step 2
            // gives s, and switching back before step 3 gives X although nothing has moved apart.
            // Step 4 is silent again.
            if (step == 1) world.SetColliderTrigger(switched, true);
            if (step == 3) world.SetColliderTrigger(switched, false);
            world.Step(kStep);
            log += TriggerLog(world, switched) + "|";
        }
        EXPECT_EQ(log, "|E|s|X||");
    }
}

}  // namespace
}  // namespace physics_test
