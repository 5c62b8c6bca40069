/*
 * Drives agents frame by frame over small grids and checks where they end up, how fast they go and
 * what they touch on the way. A test builds a NavigationWorld, places and tunes an agent, joins it
 * to the world, gives it a destination and then steps it, mostly through StepAll. Joining has to
 * come before StepAll, which moves just the agents the world lists. Conditions that must hold all
 * the way, such as staying on walkable ground, are checked in the callback after each frame,
 * because the final position alone would not show a brief breach.
 */
#include <gtest/gtest.h>

#include "Layouts.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Sets just the far corner of the ground. The near corner and all other settings keep their
// defaults, and Corridor adds its walls on top of this.
NavGridSettings OpenGround(glm::vec2 size) {
    NavGridSettings settings;
    settings.groundMax = size;
    return settings;
}

// Steps every agent in turn, `frames` times, calling `watch` after each frame.
void StepAll(NavigationWorld& world, int frames, const std::function<void()>& watch = {}) {
    for (int i = 0; i < frames; ++i) {
        // Agents move one after another within a frame, so a later agent meets the earlier ones at
        // their new positions.
        for (NavAgent* agent : world.agents()) agent->Step(kStep, world);
        if (watch) watch();
    }
}

TEST(NavAgent, ReachesItsGoalAndStopsWithinTheStoppingDistance) {
    NavigationWorld world(test::OneBuilding());
    NavAgent agent;
    agent.settings.speed = 4.0f;
    agent.settings.stoppingDistance = 1.5f;
    agent.position = {10, 20};
    world.Join(agent);
    ASSERT_TRUE(agent.SetDestination(world, {30, 20}));  // behind the building
    EXPECT_TRUE(agent.hasPath());
    // Before the first step nothing has been walked yet, so the remaining distance is the whole
    // path length.
    EXPECT_NEAR(agent.remainingDistance(), agent.path().Length(), 1e-3f);

    bool enteredBuilding = false;
    // 720 frames are 12 s. The way round is under 28 m, about 7 s at 4 m/s, so the agent has time
    // to arrive and settle.
    StepAll(world, 60 * 12,
            [&] { enteredBuilding |= !world.grid().WalkableAt(agent.position, kAllAreas); });
    EXPECT_FALSE(enteredBuilding);
    // The straight distance and the distance left along the path agree here because the last 1.5 m
    // lie on the final straight leg.
    const float distance = glm::length(agent.position - glm::vec2(30, 20));
    EXPECT_NEAR(distance, 1.5f, 0.05f);
    EXPECT_NEAR(agent.remainingDistance(), 1.5f, 0.05f);
    EXPECT_LT(glm::length(agent.velocity), 0.01f);

    const glm::vec2 stoppedAt = agent.position;
    StepAll(world, 60);
    // Compared exactly: a stopped agent may not creep even by a rounding error.
    EXPECT_EQ(agent.position, stoppedAt);  // it stays
}

TEST(NavAgent, SpeedsUpAtItsAccelerationAndNeverPassesItsTopSpeed) {
    NavigationWorld world(OpenGround({100, 20}));
    NavAgent agent;
    agent.settings.speed = 6.0f;
    agent.settings.acceleration = 4.0f;
    agent.position = {5, 10};
    world.Join(agent);
    agent.SetDestination(world, {95, 10});
    float fastest = 0.0f;
    StepAll(world, 30, [&] { fastest = std::max(fastest, glm::length(agent.velocity)); });
    EXPECT_NEAR(glm::length(agent.velocity), 2.0f, 0.1f);  // 4 m/s² for 0.5 s
    // By now 2.5 s have passed, in which 4 m/s² would give 10 m/s without the limit. The top speed
    // of 6 m/s is reached after 1.5 s, and the goal is far enough away that braking has not begun.
    StepAll(world, 120, [&] { fastest = std::max(fastest, glm::length(agent.velocity)); });
    EXPECT_NEAR(glm::length(agent.velocity), 6.0f, 1e-3f);
    EXPECT_LE(fastest, 6.0f + 1e-3f);
}

TEST(NavAgent, TurnsToFaceItsWayAtItsAngularSpeed) {
    NavigationWorld world(OpenGround({40, 40}));
    NavAgent agent;
    agent.settings.angularSpeed = 90.0f;
    agent.position = {20, 20};
    agent.yawDegrees = 0.0f;  // facing +Z
    world.Join(agent);
    agent.SetDestination(world, {35, 20});  // along +X: yaw 90
    // 30 frames are 0.5 s, and 90 degrees per second turn the agent by 45 degrees in that time.
    StepAll(world, 30);
    EXPECT_NEAR(agent.yawDegrees, 45.0f, 2.0f);
    // After 1.5 s in all the rate would allow 135 degrees, so ending at 90 shows that the turn
    // stops at the wanted heading without overshooting.
    StepAll(world, 60);
    EXPECT_NEAR(agent.yawDegrees, 90.0f, 1e-3f);
}

TEST(NavAgent, StoppedItBrakesAndKeepsItsPathThenGoesOn) {
    NavigationWorld world(OpenGround({60, 20}));
    NavAgent agent;
    agent.position = {5, 10};
    world.Join(agent);
    agent.SetDestination(world, {55, 10});
    StepAll(world, 60);
    // Makes sure the agent is really moving first; otherwise the braking check below would pass
    // without any braking.
    ASSERT_GT(glm::length(agent.velocity), 3.0f);
    agent.isStopped = true;
    StepAll(world, 60);
    EXPECT_LT(glm::length(agent.velocity), 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    const glm::vec2 heldAt = agent.position;
    StepAll(world, 30);
    EXPECT_EQ(agent.position, heldAt);

    // No new SetDestination here: the path kept during the stop must be enough to finish the trip.
    agent.isStopped = false;
    StepAll(world, 60 * 20);
    EXPECT_LT(glm::length(agent.position - glm::vec2(55, 10)), 0.01f);
}

struct PassingCase {
    const char* where;
    NavGridSettings ground;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const PassingCase& c, std::ostream* out) {
    *out << c.where;
}

class Passing : public ::testing::TestWithParam<PassingCase> {};

TEST_P(Passing, TwoAgentsHeadOnGoByWithoutOverlappingMuchOrLeavingTheWalkableArea) {
    NavigationWorld world(GetParam().ground);
    // z = 2 is the centre line of the corridor, which is walkable from z = 1 to 3, so neither side
    // offers more room there.
    const float middle = 2.0f;
    NavAgent east, west;
    east.position = {2, middle};
    // The offset of 5 cm keeps the two from being exact mirror images of each other.
    west.position = {38, middle + 0.05f};
    world.Join(east);
    world.Join(west);
    east.SetDestination(world, {38, middle});
    west.SetDestination(world, {2, middle});
    float closest = 100.0f;
    int offGround = 0;
    StepAll(world, 60 * 20, [&] {
        closest = std::min(closest, glm::length(east.position - west.position));
        // The bool adds 1 for each frame spent off walkable ground, so the final count also shows
        // how long a breach lasted.
        offGround += !world.grid().WalkableAt(east.position, kAllAreas);
        offGround += !world.grid().WalkableAt(west.position, kAllAreas);
    });
    // Touching agents are 1 m apart, so this tolerates an overlap of up to 0.2 m while they
    // squeeze by.
    EXPECT_GT(closest, 0.8f);  // radii 0.5 + 0.5
    EXPECT_EQ(offGround, 0);
    EXPECT_LT(glm::length(east.position - glm::vec2(38, middle)), 0.05f);
    EXPECT_LT(glm::length(west.position - glm::vec2(2, middle)), 0.05f);
}

NavGridSettings Corridor() {
    // Walls along both sides leave two cells (z 1..3) to walk on.
    NavGridSettings settings = OpenGround({40, 4});
    // The agent radius of 0.5 m widens the walls to z 0..1 and 3..4. That covers the cell centres
    // 0.5 and 3.5 and leaves 1.5 and 2.5 free.
    settings.obstacles = {NavBox::FromCorners({0, 0}, {40, 0.5f}),
                          NavBox::FromCorners({0, 3.5f}, {40, 4})};
    return settings;
}

INSTANTIATE_TEST_SUITE_P(Grounds, Passing,
                         ::testing::Values(PassingCase{"open", OpenGround({40, 8})},
                                           PassingCase{"corridor", Corridor()}));

TEST(NavAgent, SqueezingPastAStandingAgentItSlidesAlongTheWallInsteadOfEnteringIt) {
    NavigationWorld world(Corridor());
    NavAgent walker, bystander;
    walker.position = {2, 1.5f};
    // The walker's line at z = 1.5 passes 0.7 m from this agent, less than the 1 m of both radii.
    // Clearing it fully means moving to z = 1.2, just 0.2 m from the blocked cells.
    bystander.position = {20, 2.2f};  // idle, in the way
    world.Join(walker);
    world.Join(bystander);
    walker.SetDestination(world, {38, 1.5f});
    int offGround = 0;
    StepAll(world, 60 * 15,
            [&] { offGround += !world.grid().WalkableAt(walker.position, kAllAreas); });
    EXPECT_EQ(offGround, 0);
    EXPECT_LT(glm::length(walker.position - glm::vec2(38, 1.5f)), 0.05f);
    // An idle agent must not be pushed aside, not even slightly, by one walking past.
    EXPECT_EQ(bystander.position, glm::vec2(20, 2.2f));
}

TEST(NavAgent, WithoutAutoBrakingItArrivesAtFullSpeedAndStopsOnTheSpot) {
    NavigationWorld world(OpenGround({40, 10}));
    NavAgent agent;
    agent.settings.autoBraking = false;
    agent.position = {2, 5};
    world.Join(agent);
    agent.SetDestination(world, {30, 5});
    float furthest = 0.0f;
    float speedNearTheEnd = 0.0f;
    StepAll(world, 60 * 12, [&] {
        furthest = std::max(furthest, agent.position.x);
        // Zero stands for "not sampled yet", so this keeps the speed of the first frame beyond x =
        // 29.5 and ignores later ones.
        if (agent.position.x > 29.5f && speedNearTheEnd == 0.0f)
            speedNearTheEnd = glm::length(agent.velocity);
    });
    EXPECT_NEAR(speedNearTheEnd, agent.settings.speed, 1e-3f);
    // Uses the maximum over the run, since an overshoot that was corrected afterwards would not
    // show in the final position.
    EXPECT_LE(furthest, 30.0f + 1e-4f);
    EXPECT_NEAR(agent.position.x, 30.0f, 1e-4f);
}

TEST(NavAgent, ACarKeepsToTheRoadAllTheWay) {
    NavigationWorld world(test::RingRoadBlock());
    NavAgent car;
    car.settings.speed = 10.0f;
    car.settings.acceleration = 20.0f;
    car.settings.areaMask = world.grid().MaskOf({"Road"});
    car.position = {5, 5};
    world.Join(car);
    ASSERT_TRUE(car.SetDestination(world, {55, 55}));
    int offRoad = 0;
    // Looks at the painted area of the cell under the car rather than at its mask, so the check
    // does not depend on the mask being right.
    StepAll(world, 60 * 15,
            [&] { offRoad += world.grid().AreaAt(world.grid().CellOf(car.position)) != 1; });
    EXPECT_EQ(offRoad, 0);
    EXPECT_LT(glm::length(car.position - glm::vec2(55, 55)), 0.05f);
}

TEST(NavAgent, FollowingAMovingTargetKeepsThePathEndOnIt) {
    NavigationWorld world(test::OneBuilding());
    NavAgent brute;
    brute.position = {10, 20};
    world.Join(brute);
    // The target walks along the far side of the building, a little each frame.
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec2 target(30.0f, 10.0f + frame * 0.1f);
        // Searches again from wherever the agent is now. The target at x = 30 stays outside the
        // building's blocked cells 14..26, so the path must end exactly on it, not at a nearby
        // substitute.
        ASSERT_TRUE(brute.SetDestination(world, target));
        EXPECT_EQ(brute.path().corners.back(), target);
        for (size_t i = 1; i < brute.path().corners.size(); ++i)
            ASSERT_TRUE(world.grid().SegmentWalkable(brute.path().corners[i - 1],
                                                     brute.path().corners[i], kAllAreas, 1.0f))
                << "frame " << frame << " leg " << i;
        brute.Step(kStep, world);
    }
}

TEST(NavAgent, ResetAndWarpForgetThePath) {
    NavigationWorld world(OpenGround({40, 40}));
    NavAgent agent;
    agent.position = {5, 5};
    world.Join(agent);
    agent.SetDestination(world, {30, 30});
    StepAll(world, 30);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    StepAll(world, 60);
    EXPECT_LT(glm::length(agent.velocity), 1e-3f);  // braked to a halt

    agent.SetDestination(world, {30, 30});
    StepAll(world, 10);
    // Unlike ResetPath, after which the agent brakes over the following frames, Warp must clear
    // the velocity at once; no step runs before the checks.
    agent.Warp({1, 1});
    EXPECT_EQ(agent.position, glm::vec2(1, 1));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity, glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
