// Ray casts: layers, triggers, origin inside, nearest first, every shape.
#include <ostream>
#include <string>
#include <vector>

#include "WorldFixture.h"

namespace physics_test {
namespace {

// Casts rays into small worlds and checks which collider is hit, how far away and with what
// normal. The fixture lines up a trigger and three walls along +x, and its tests vary the layer
// mask, the trigger option, the length and the origin. The remaining tests build their own worlds:
// a ground check from inside a mover, bodies that travel far and come back, and one shape at a
// time at the origin. Raycast returns whether anything was hit and fills the hit through an
// optional pointer; RaycastAll returns a list, nearest first.
constexpr uint32_t kAll = 0xFFFFFFFFu;

// GoogleTest builds a new fixture for each test, so a collider disabled in one test is enabled
// again in the next.
class RaycastTest : public ::testing::Test {
protected:
    // Along +x from the origin: a trigger at x = 2, then walls on layers 1, 2 and 3.
    void SetUp() override {
        zone = AddBox(world, {2.0f, 0.0f, 0.0f}, glm::vec3(0.5f), 0, true);
        near = AddBox(world, {5.0f, 0.0f, 0.0f}, glm::vec3(0.5f), 1);
        middle = AddBox(world, {8.0f, 0.0f, 0.0f}, glm::vec3(0.5f), 2);
        far = AddBox(world, {60.0f, 0.0f, 0.0f}, glm::vec3(0.5f), 3);
    }
    World world;
    ColliderId zone, near, middle, far;
};

TEST_F(RaycastTest, FirstHitOnTheMaskedLayersWithPointNormalAndDistance) {
    struct Case {
        // Bit n stands for layer n: 1u << 2 lets the ray see the middle wall only.
        uint32_t mask;
        ColliderId expected;
        float distance;
    };
    // Each distance is the wall's centre minus its half width: 5 - 0.5 = 4.5 for the near one.
    // With two layers in the mask the nearer wall must win.
    for (const Case& c : {Case{kAll, near, 4.5f}, Case{1u << 2, middle, 7.5f},
                          Case{(1u << 2) | (1u << 3), middle, 7.5f}, Case{1u << 3, far, 59.5f}}) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units, 4.5
        // and not 2.25.
        ASSERT_TRUE(world.Raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 100.0f, c.mask,
                                  QueryTriggers::Ignore, &hit))
            << c.mask;
        EXPECT_EQ(hit.collider, c.expected) << c.mask;
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-5f);
        EXPECT_EQ(hit.normal, glm::vec3(-1.0f, 0.0f, 0.0f));
    }
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, 1u << 7,
                               QueryTriggers::Ignore));
    EXPECT_FALSE(
        world.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 4.0f, kAll, QueryTriggers::Ignore))
        << "beyond the maximum distance";
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked) {
    RaycastHit hit;
    // The mask includes the trigger's layer 0, so the trigger option alone decides whether it is
    // hit.
    ASSERT_TRUE(world.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, kAll,
                              QueryTriggers::Collide, &hit));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    const auto all = world.RaycastAll({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, kAll,
                                      QueryTriggers::Ignore);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_EQ(world
                  .RaycastAll({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, kAll,
                              QueryTriggers::Collide)
                  .size(),
              4u);
}

TEST_F(RaycastTest, DisabledCollidersAndCollidersAroundTheOriginAreNotHit) {
    world.SetColliderEnabled(near, false);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, kAll,
                              QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.collider, middle);
    // This ray starts at the middle wall's centre, and a collider that contains the origin is
    // passed over.
    ASSERT_TRUE(world.Raycast({8.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, kAll,
                              QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.collider, far) << "the ray starts inside the middle wall";
}

TEST(RaycastGroundTest, GroundRayFromInsideTheCharacterFindsTheFloor) {
    // The hero's ground check: from the capsule's centre, down half its height plus two skins.
    World world;
    const ColliderId floor = AddFloor(world);
    MoverDesc desc;
    desc.position = {0.0f, 0.08f, 0.0f};
    const ColliderId hero = world.AddMover(desc);
    // The result is 1.16, while a standing mover's centre is 1.08 above the floor, so the ray
    // reaches the floor with one skin to spare.
    const float reach = 1.0f + 2.0f * 0.08f;
    RaycastHit hit;
    // The ray starts inside the mover's own capsule. It needs no mask to leave the mover out,
    // because a shape around the origin is not hit.
    ASSERT_TRUE(world.Raycast({0.0f, 1.08f, 0.0f}, {0.0f, -1.0f, 0.0f}, reach, kAll,
                              QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 1.08f, 1e-5f);
    // The centre is now 1.5 above the floor, beyond the reach of 1.16.
    world.SetMoverPosition(hero, {0.0f, 0.5f, 0.0f});  // airborne
    EXPECT_FALSE(
        world.Raycast({0.0f, 1.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, reach, kAll, QueryTriggers::Ignore));
    // A shot from outside does hit the character.
    ASSERT_TRUE(world.Raycast({-5.0f, 1.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, kAll,
                              QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.collider, hero);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST(RaycastGridTest, ThingsThatCrossTheMapAreFoundWhereTheyAreNow) {
    // Forty spinners fly 2 km over the grid's cells and back; every cell they leave
    // empties, and rays and contacts must still find each of them (and nothing where
    // they were).
    World world;
    std::vector<BodyId> spinners;
    std::vector<ColliderId> parts;
    BodySettings flying;
    flying.useGravity = false;
    for (int i = 0; i < 40; ++i) {
        ColliderId part;
        // A spacing of 3 m along z against a radius of 0.2 keeps the spinners from touching each
        // other.
        spinners.push_back(
            AddBody(world, Shape::Sphere(0.2f), {0.0f, 1.0f, float(i) * 3.0f}, flying, &part));
        parts.push_back(part);
        // At 400 m/s a spinner moves 8 m per step, so 250 steps take it to x = 2000 and 240 steps
        // back leave it at 80.
        world.SetVelocity(spinners.back(), {400.0f, 0.0f, 0.0f});
    }
    for (int step = 0; step < 250; ++step) world.Step(kStep);  // 2 km out
    for (const BodyId& spinner : spinners) world.SetVelocity(spinner, {-400.0f, 0.0f, 0.0f});
    for (int step = 0; step < 240; ++step) world.Step(kStep);  // 80 m from the start
    // The wall is added only now, since it would have blocked the way out. It spans z from -40 to
    // 160, which covers all the spinners at z = 0 to 117.
    const ColliderId wall = AddBox(world, {60.0f, 1.0f, 60.0f}, {0.5f, 5.0f, 100.0f});
    for (size_t i = 0; i < spinners.size(); ++i) {
        const glm::vec3 at = world.BodyPose(spinners[i]).position;
        ASSERT_NEAR(at.x, 80.0f, 0.5f);
        RaycastHit hit;
        // The ray runs upwards from 5 m below the spinner, so the wall 20 m away cannot be hit in
        // its place.
        ASSERT_TRUE(world.Raycast(at - glm::vec3(0.0f, 5.0f, 0.0f), {0.0f, 1.0f, 0.0f}, 10.0f, kAll,
                                  QueryTriggers::Ignore, &hit));
        EXPECT_EQ(hit.collider, parts[i]);
        EXPECT_FALSE(world.Raycast({2000.0f, -4.0f, at.z}, {0.0f, 1.0f, 0.0f}, 10.0f, kAll,
                                   QueryTriggers::Ignore))
            << "nothing is left at the far end";
    }
    // Still flying back: the wall at x = 60 stops every one of them.
    for (int step = 0; step < 10; ++step) world.Step(kStep);
    // Ten steps of 8 m would end at x = 0. The wall is 1 m thick, so end positions alone could
    // skip it; staying beyond its face at 60.5 shows that the motion between steps is checked.
    for (const BodyId& spinner : spinners)
        EXPECT_GT(world.BodyPose(spinner).position.x, 60.5f) << "passed through the wall";
    EXPECT_TRUE(world.IsAlive(wall));
}

struct ShapeRayCase {
    const char* name;
    Shape shape;
    glm::quat rotation;
    glm::vec3 origin, direction;
    float distance;
    glm::vec3 normal;
    friend void PrintTo(const ShapeRayCase& c, std::ostream* os) { *os << c.name; }
};

class ShapeRayTest : public ::testing::TestWithParam<ShapeRayCase> {};

// The pose's position is left at its default, so the shape sits at the origin and the expected
// distances are measured from there.
TEST_P(ShapeRayTest, EntersEachShapeWhereItsSurfaceIs) {
    const ShapeRayCase& c = GetParam();
    World world;
    ColliderDesc desc;
    desc.shape = c.shape;
    desc.pose.rotation = c.rotation;
    world.AddCollider(desc);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(c.origin, c.direction, 100.0f, kAll, QueryTriggers::Ignore, &hit))
        << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f) << c.name;
}

const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);
// The turn about y points a vertical edge of the box at a ray that comes along x.
const glm::quat kTurn45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));

// The glancing ray passes 0.6 above the centre, so it enters sqrt(1 - 0.36) = 0.8 before it: 5 -
// 0.8 = 4.2, with normal (-0.8, 0.6, 0). The corner ray meets an edge shared by two faces; the row
// fixes which face's normal is reported, so a change in how ties are settled shows up here.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeRayCase{
            "SphereFront", Shape::Sphere(1.0f), kNoTurn, {-5, 0, 0}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
        ShapeRayCase{"SphereGlancing",
                     Shape::Sphere(1.0f),
                     kNoTurn,
                     {-5, 0.6f, 0},
                     {1, 0, 0},
                     4.2f,
                     {-0.8f, 0.6f, 0}},
        ShapeRayCase{"CapsuleSide",
                     Shape::Capsule(0.5f, 3.0f),
                     kNoTurn,
                     {-5, 0.8f, 0},
                     {1, 0, 0},
                     4.5f,
                     {-1, 0, 0}},
        ShapeRayCase{"CapsuleTop",
                     Shape::Capsule(0.5f, 3.0f),
                     kNoTurn,
                     {0, 5, 0},
                     {0, -1, 0},
                     3.5f,
                     {0, 1, 0}},
        ShapeRayCase{"TurnedBoxCorner",
                     Shape::Box(glm::vec3(1.0f)),
                     kTurn45,
                     {-5, 0, 0},
                     {1, 0, 0},
                     5.0f - 1.41421356f,
                     {-0.70710678f, 0, -0.70710678f}},
        ShapeRayCase{"BoxFromBelow",
                     Shape::Box({2, 0.5f, 2}),
                     kNoTurn,
                     {0.3f, -4, 0.2f},
                     {0, 1, 0},
                     3.5f,
                     {0, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
