// Character movers: sliding, falling and landing, steps, slopes, flags.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "WorldFixture.h"

namespace physics_test {
namespace {

// Walks capsule movers through small worlds of boxes and checks where they end up and which sides
// they report touching. Move takes the displacement for one call, so the tests that fall with it
// keep their own fall speed, add gravity before each Move and clear it once IsGrounded is true.
// SimpleMove takes a speed and a time step instead and adds the gravity itself. A mover's position
// is at its feet, which is why one standing on the floor at y = 0 reports kSkin as its height.
constexpr float kSkin = 0.08f;
constexpr float kRadius = 0.5f;

TEST(MoverTest, WalksIntoWallAndSlidesAlongIt) {
    World world;
    AddFloor(world);
    AddBox(world, {2.0f, 2.0f, 0.0f}, {0.5f, 2.0f, 20.0f});  // wall face at x = 1.5
    const ColliderId hero = AddCharacter(world, {0.0f, kSkin, 0.0f});
    unsigned flags = 0;
    // The small downward part keeps the mover in touch with the floor, which the below flag and
    // IsGrounded rely on. Only the flags of the last move survive the loop.
    for (int i = 0; i < 50; ++i) flags = world.Move(hero, {0.1f, -0.02f, 0.1f});
    const glm::vec3 at = world.MoverPosition(hero);
    // Fifty moves would carry it to x = 5, but the wall holds it at 1.5 - 0.5 - 0.08 = 0.92.
    EXPECT_NEAR(at.x, 1.5f - kRadius - kSkin, 1e-3f);  // stopped by the wall
    EXPECT_NEAR(at.z, 5.0f, 1e-3f);                    // but kept its full speed along it
    EXPECT_NEAR(at.y, kSkin, 1e-3f);
    EXPECT_TRUE(flags & kCollidedSides);
    EXPECT_TRUE(flags & kCollidedBelow);
    EXPECT_TRUE(world.IsGrounded(hero));
}

TEST(MoverTest, WalksOffLedgeFallsAndLandsWithGroundedFlagPerStep) {
    World world;
    AddFloor(world);
    AddBox(world, {-3.0f, 1.0f, 0.0f},
           {3.0f, 1.0f, 3.0f});  // platform, top at y = 2, edge at x = 0
    const ColliderId hero = AddCharacter(world, {-1.0f, 2.0f + kSkin, 0.0f});
    float fallSpeed = 0.0f;
    std::string grounded;
    for (int i = 0; i < 90; ++i) {
        fallSpeed -= 9.8f * kStep;
        world.Move(hero, {2.0f * kStep, fallSpeed * kStep, 0.0f});
        const bool onGround = world.IsGrounded(hero);
        // Without this reset the speed would build up on the platform: 25 steps give 4.9 m/s, and
        // the fall would then take fewer than the 32 steps expected below.
        if (onGround) fallSpeed = 0.0f;
        // One letter per step, so a position found in the string is a step number.
        grounded += onGround ? 'G' : '-';
    }
    // On the platform until the capsule's centre passes the edge (1 m at 2 m/s = 25 steps);
    // it may brush the edge while rolling off it, then falls 2 m in one go (sqrt(2 h / g) =
    // 0.64 s = 32 steps) and stays on the floor from then on.
    EXPECT_EQ(grounded.substr(0, 25), std::string(25, 'G')) << grounded;
    // Short airborne gaps from brushing the edge are skipped; only the real fall has 25 such steps
    // in a row.
    const size_t fall = grounded.find(std::string(25, '-'));
    ASSERT_NE(fall, std::string::npos) << grounded;
    EXPECT_LE(fall, 30u) << grounded;
    const size_t land = grounded.find('G', fall);
    ASSERT_NE(land, std::string::npos) << grounded;
    EXPECT_EQ(grounded.find('-', land), std::string::npos) << grounded;
    EXPECT_NEAR(float(land), 25.0f + 32.0f, 4.0f) << grounded;
    EXPECT_NEAR(world.MoverPosition(hero).y, kSkin, 1e-3f);
}

// Each row sets one of the two obstacles and leaves the other 0. The test looks at the step height
// first, so a row with both would get no ramp.
struct ObstacleCase {
    const char* name;
    friend void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }
    float stepHeight;   // a box step ahead (0: none)
    float rampDegrees;  // or a ramp ahead (0: none)
    bool climbs;
};

class MoverObstacleTest : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(MoverObstacleTest, ClimbsStepsAndSlopesWithinLimits) {
    const ObstacleCase& c = GetParam();
    World world;
    AddFloor(world);
    float topAtEnd = 0.0f;  // ground height under the final position when climbed
    if (c.stepHeight > 0.0f) {
        AddBox(world, {6.0f, 0.5f * c.stepHeight, 0.0f},
               {5.0f, 0.5f * c.stepHeight, 5.0f});  // front at x = 1
        topAtEnd = c.stepHeight;
    } else {
        // A long ramp rising from x = 1 on the floor.
        const float angle = glm::radians(c.rampDegrees);
        const float half = 4.0f;
        ColliderDesc ramp;
        ramp.shape = Shape::Box({half, 0.05f, 3.0f});
        ramp.pose.rotation = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
        // The centre lies half a length up the slope from (1, 0), which puts the ramp's lower end
        // at x = 1 on the floor. At 25 degrees that is (4.63, 1.69).
        ramp.pose.position = {1.0f + half * std::cos(angle), half * std::sin(angle), 0.0f};
        world.AddCollider(ramp);
    }
    MoverSettings settings;  // stepOffset 0.3, slopeLimit 45
    const ColliderId hero = AddCharacter(world, {0.0f, kSkin, 0.0f}, settings);
    float fallSpeed = 0.0f;
    for (int i = 0; i < 40; ++i) {
        fallSpeed -= 9.8f * kStep;
        world.Move(hero, {0.1f, fallSpeed * kStep, 0.0f});
        if (world.IsGrounded(hero)) fallSpeed = 0.0f;
    }
    const glm::vec3 at = world.MoverPosition(hero);
    if (c.climbs) {
        // Forty moves of 0.1 cover 4 m at most, so a climber may lose up to half a metre on the
        // obstacle.
        EXPECT_GT(at.x, 3.5f) << c.name;
        if (c.stepHeight > 0.0f) {
            EXPECT_NEAR(at.y, topAtEnd + kSkin, 0.01f) << c.name;
        } else {
            // At 25 degrees the ramp has risen 2.5 × 0.466 = 1.17 m by x = 3.5.
            EXPECT_GT(at.y, 1.0f) << c.name;
        }
        EXPECT_TRUE(world.IsGrounded(hero)) << c.name;
    } else {
        EXPECT_LT(at.x, 1.0f) << c.name;
        EXPECT_NEAR(at.y, kSkin, 0.02f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, MoverObstacleTest,
                         ::testing::Values(ObstacleCase{"low step", 0.15f, 0.0f, true},
                                           ObstacleCase{"step at the offset", 0.29f, 0.0f, true},
                                           ObstacleCase{"step too high", 0.45f, 0.0f, false},
                                           ObstacleCase{"gentle ramp", 0.0f, 25.0f, true},
                                           ObstacleCase{"steep ramp", 0.0f, 60.0f, false}),
                         [](const auto& info) {
                             // GoogleTest rejects spaces in test names, so "low step" becomes
                             // "low_step".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

struct FlagCase {
    const char* name;
    friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
    glm::vec3 move;
    unsigned flags;
};

class MoverFlagTest : public ::testing::TestWithParam<FlagCase> {};

// The flags are compared as a whole, so touching a second side fails the case as surely as missing
// the first. LastCollisionFlags must repeat what Move returned.
TEST_P(MoverFlagTest, ReportsTheSideItTouched) {
    const FlagCase& c = GetParam();
    World world;
    AddFloor(world);
    AddBox(world, {0.0f, 3.0f, 0.0f}, {3.0f, 0.5f, 3.0f});  // ceiling, underside at 2.5
    AddBox(world, {1.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 3.0f});  // wall face at x = 1
    const ColliderId hero = AddCharacter(world, {0.0f, 0.3f, 0.0f});
    EXPECT_EQ(world.Move(hero, c.move), c.flags) << c.name;
    EXPECT_EQ(world.LastCollisionFlags(hero), c.flags) << c.name;
}

// The mover starts at 0.3, clear of floor, wall and ceiling, and each row moves along one axis.
// Down would end at 0.3 - 0.5 = -0.2, below the floor; Side would bring the capsule's surface to
// 0.5 + 0.5 = 1, right at the wall.
INSTANTIATE_TEST_SUITE_P(Flags, MoverFlagTest,
                         ::testing::Values(FlagCase{"Free", {0.0f, 0.1f, 0.0f}, kCollidedNone},
                                           FlagCase{"Down", {0.0f, -0.5f, 0.0f}, kCollidedBelow},
                                           FlagCase{"Up", {0.0f, 0.5f, 0.0f}, kCollidedAbove},
                                           FlagCase{"Side", {0.5f, 0.0f, 0.0f}, kCollidedSides}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoverTest, StopsAtSolidBodiesWithoutPushingThem) {
    World world;
    AddFloor(world);
    const BodyId crate = AddBody(world, Shape::Box(glm::vec3(0.5f)), {2.0f, 0.5f, 0.0f});
    const ColliderId hero = AddCharacter(world, {0.0f, kSkin, 0.0f});
    for (int i = 0; i < 60; ++i) world.Step(kStep);  // let the crate settle
    const glm::vec3 crateBefore = world.BodyPose(crate).position;
    for (int i = 0; i < 30; ++i) {
        // Thirty moves would cover 3 m, while the crate's near face is at x = 1.5, so the mover
        // spends most of the loop pressing against it. The Step after each move gives the crate
        // its chance to react.
        world.Move(hero, {0.1f, -0.02f, 0.0f});
        world.Step(kStep);
    }
    EXPECT_NEAR(world.MoverPosition(hero).x, 1.5f - kRadius - kSkin, 0.01f);
    const glm::vec3 crateAfter = world.BodyPose(crate).position;
    EXPECT_NEAR(crateAfter.x, crateBefore.x, 1e-3f);
    EXPECT_NEAR(crateAfter.z, crateBefore.z, 1e-3f);
}

TEST(MoverTest, SimpleMoveFallsUnderGravityAndWalksOnLanding) {
    World world;
    AddFloor(world);
    const ColliderId walker = AddCharacter(world, {0.0f, 3.0f, 0.0f});
    // Half a second of free fall: 0.5 × 9.81 × 0.25 = 1.23 m.
    for (int i = 0; i < 25; ++i) EXPECT_FALSE(world.SimpleMove(walker, {1.0f, 5.0f, 0.0f}, kStep));
    // Adding gravity step by step falls a little further than the formula, about 1.28 m when the
    // speed is updated before the position; the tolerance covers that.
    EXPECT_NEAR(3.0f - world.MoverPosition(walker).y, 1.23f, 0.08f);
    bool grounded = false;
    for (int i = 0; i < 50; ++i) grounded = world.SimpleMove(walker, {1.0f, 5.0f, 0.0f}, kStep);
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(world.MoverPosition(walker).y, kSkin, 2e-3f);  // y of the speed is ignored
    // The 1 m/s along x counts in the air as well: 25 + 50 steps of 0.02 s make 1.5 m.
    EXPECT_NEAR(world.MoverPosition(walker).x, 75 * kStep, 1e-3f);
}

TEST(MoverTest, FastMoveDoesNotPassThroughAThinWall) {
    World world;
    AddFloor(world);
    AddBox(world, {3.0f, 1.0f, 0.0f}, {0.05f, 1.0f, 3.0f});  // 10 cm wall
    const ColliderId hero = AddCharacter(world, {0.0f, kSkin, 0.0f});
    // The move ends at x = 8, far behind the wall, so testing only the end position would find
    // nothing; the path has to be swept.
    world.Move(hero, {8.0f, 0.0f, 0.0f});  // 8 m in one call (flying speed)
    EXPECT_NEAR(world.MoverPosition(hero).x, 2.95f - kRadius - kSkin, 1e-3f);
}

}  // namespace
}  // namespace physics_test
