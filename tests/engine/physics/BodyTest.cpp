// Rigid bodies: forces, resting contact, fast bodies, collision events, determinism.
#include <bit>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "WorldFixture.h"

namespace physics_test {
namespace {

// Without gravity and angular drag, the velocity changes come from what the test applies and from
// contacts.
BodySettings Floating(float mass = 1.0f) {
    BodySettings settings;
    settings.mass = mass;
    settings.useGravity = false;
    settings.angularDrag = 0.0f;
    return settings;
}

// One force mode and the speed it should give. With steps of 0.02 s, a push of 10 on 2 kg gives
// 0.1 m/s as Force, 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange: the first two
// scale with the step, and Force and Impulse divide by the mass.
struct ForceCase {
    const char* name;
    friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
    ForceMode mode;
    float expectedSpeed;  // after one step, from 10 along x on a 2 kg body
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsDocumented) {
    const ForceCase& c = GetParam();
    World world;
    const BodyId body = AddBody(world, Shape::Sphere(0.5f), {0.0f, 5.0f, 0.0f}, Floating(2.0f));
    world.AddForce(body, {10.0f, 0.0f, 0.0f}, c.mode);
    EXPECT_FLOAT_EQ(world.Velocity(body).x, 0.0f) << "applied by the next step, not at once";
    world.Step(kStep);
    EXPECT_NEAR(world.Velocity(body).x, c.expectedSpeed, 1e-5f) << c.name;
    // A second step without a new call must leave the speed alone, so the stored force is cleared
    // once it has been used.
    world.Step(kStep);
    EXPECT_NEAR(world.Velocity(body).x, c.expectedSpeed, 1e-5f) << c.name << ": acts once";
    // Both steps move the body at the full new speed, which means the velocity is updated before
    // the position. As Impulse that is 2 × 0.02 s × 5 m/s = 0.2 m; moving with the old velocity
    // first would give half of it.
    EXPECT_NEAR(world.BodyPose(body).position.x, 2.0f * kStep * c.expectedSpeed, 1e-5f) << c.name;
}

// The last argument names the tests after their case instead of a number. GoogleTest needs such
// names to be unique and made of letters and digits, so the name fields follow that rule.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * kStep},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kStep},
                      ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyTest, DefaultModeIsAForceOverOneStepAndKinematicBodiesIgnoreForces) {
    World world;
    const BodyId body = AddBody(world, Shape::Sphere(0.5f), {0.0f, 5.0f, 0.0f}, Floating(1.0f));
    BodySettings kinematic = Floating();
    kinematic.isKinematic = true;
    const BodyId wall = AddBody(world, Shape::Sphere(0.5f), {10.0f, 5.0f, 0.0f}, kinematic);
    world.AddForce(body, {0.0f, 100.0f, 0.0f});
    // VelocityChange does not depend on mass and would give 100 m/s, so a kinematic body has to
    // ignore it outright and not merely be too heavy.
    world.AddForce(wall, {0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    world.Step(kStep);
    // A force of 100 on 1 kg for one step of 0.02 s gives 2 m/s.
    EXPECT_NEAR(world.Velocity(body).y, 2.0f, 1e-5f);
    EXPECT_EQ(world.Velocity(wall), glm::vec3(0.0f));
    EXPECT_EQ(world.BodyPose(wall).position, glm::vec3(10.0f, 5.0f, 0.0f));
}

TEST(BodyTest, GameplayKnockSendsAOneKilogramBodyAFewMetresAtMost) {
    // An enemy hit by a strike: up × 100 and forward × 100 in the default mode.
    World world;
    AddFloor(world);
    BodySettings enemy;
    // Keeps the capsule upright, so that a change in the height of its centre comes from the jump
    // and not from tipping over.
    enemy.freezeRotation = true;
    const BodyId body = AddBody(world, Shape::Capsule(0.4f, 1.8f), {0.0f, 0.9f, 0.0f}, enemy);
    // Lets the body settle first, so that start is its resting height.
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    const glm::vec3 start = world.BodyPose(body).position;
    // The two forces add up within the same step, giving 2 m/s upwards and 2 m/s forwards. Upwards
    // that is a rise of 2² / (2 × 9.8), about 0.2 m. The flight lasts about 0.4 s and covers some
    // 0.8 m, and friction ends the slide after landing.
    world.AddForce(body, {0.0f, 100.0f, 0.0f});
    world.AddForce(body, {0.0f, 0.0f, 100.0f});
    float highest = start.y;
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        // The peak lies somewhere in the flight, so it has to be followed step by step.
        highest = std::max(highest, world.BodyPose(body).position.y);
    }
    const glm::vec3 end = world.BodyPose(body).position;
    EXPECT_GT(highest - start.y, 0.1f);
    EXPECT_LT(highest - start.y, 0.4f);
    EXPECT_GT(end.z - start.z, 0.5f);
    EXPECT_LT(end.z - start.z, 3.0f);
    EXPECT_NEAR(glm::length(world.Velocity(body)), 0.0f, 1e-3f) << "friction stops the slide";
}

// A shape, how it is turned and the height at which its centre should rest: half the height of a
// flat box, or the radius of a sphere or a lying capsule.
struct RestCase {
    const char* name;
    friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
    Shape shape;
    glm::quat rotation;
    float restingHeight;  // of the body's centre
};

class RestTest : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestTest, DroppedBodySettlesOnTheFloorAndStaysStill) {
    const RestCase& c = GetParam();
    World world;
    AddFloor(world);
    BodyDesc desc;
    // Starts clear of the floor, so the body arrives with some speed and the contact has to absorb
    // it.
    desc.pose = {{0.0f, 2.0f, 0.0f}, c.rotation};
    const BodyId body = world.AddBody(desc);
    ColliderDesc part;
    part.shape = c.shape;
    // Ties the collider to the body, which is why the body is added first: its id is needed here.
    part.body = body;
    world.AddCollider(part);
    for (int i = 0; i < 150; ++i) world.Step(kStep);
    const float settled = world.BodyPose(body).position.y;
    EXPECT_NEAR(settled, c.restingHeight, 0.01f) << c.name;
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    // Compares with the settled height instead of the ideal one. The solver may rest up to 1 cm
    // off, but may drift no more than 1 mm from there over the next 100 steps.
    EXPECT_NEAR(world.BodyPose(body).position.y, settled, 1e-3f) << c.name << " sinks or jitters";
    EXPECT_LT(glm::length(world.Velocity(body)), 0.05f) << c.name;
}

// The quarter turn about z lays the capsule's long axis along x, so it rests on its side at its
// radius of 0.2 m.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(RestCase{"Box", Shape::Box({0.5f, 0.25f, 0.5f}), glm::quat(1, 0, 0, 0),
                               0.25f},
                      RestCase{"Sphere", Shape::Sphere(0.3f), glm::quat(1, 0, 0, 0), 0.3f},
                      RestCase{"LyingCapsule", Shape::Capsule(0.2f, 1.0f),
                               glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)), 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

struct FastCase {
    const char* name;
    friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }
    Shape shape;
    float speed;  // m/s towards a 10 cm wall 3 m away
};

class FastBodyTest : public ::testing::TestWithParam<FastCase> {};

// The speeds are chosen so that plain stepping would miss the wall. At 60 m/s a body moves 1.2 m
// per step, from 2.4 to 3.6, past the wall at 2.95 to 3.05; at 200 m/s the first step alone covers
// 4 m.
TEST_P(FastBodyTest, DoesNotTunnelThroughAThinWall) {
    const FastCase& c = GetParam();
    World world;
    const ColliderId wall = AddBox(world, {3.0f, 0.0f, 0.0f}, {0.05f, 2.0f, 2.0f});
    BodySettings spinner = Floating(0.1f);
    ColliderId part;
    const BodyId body = AddBody(world, c.shape, {0.0f, 0.0f, 0.0f}, spinner, &part);
    world.SetVelocity(body, {c.speed, 0.0f, 0.0f});
    world.SetAngularVelocity(body, {0.0f, 40.0f, 0.0f});  // spinning fast too
    // Staying in front of the wall is not enough: the hit must also be reported, or a projectile
    // would stop without the game knowing.
    bool entered = false;
    for (int i = 0; i < 30; ++i) {
        world.Step(kStep);
        for (const ContactEvent& e : world.events())
            if (e.type == ContactEventType::CollisionEnter) {
                ASSERT_EQ(e.a, wall);  // added first, so it comes first
                ASSERT_EQ(e.b, part);
                entered = true;
                EXPECT_GT(e.normal.x, 0.9f) << "from the body towards the wall";
                // The wall stands still, so its velocity minus the body's is -speed. The event
                // must carry the speed before the impact, not what is left after it.
                EXPECT_NEAR(e.relativeVelocity.x, -c.speed, 0.1f * c.speed)
                    << "the wall's minus the body's";
            }
        // 2.95 is the near face of the wall. Checking it in each step catches a body that passes
        // through and comes back; bouncing off is allowed.
        ASSERT_LT(world.BodyPose(body).position.x, 2.95f)
            << c.name << " passed the wall at step " << i;
    }
    EXPECT_TRUE(entered) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Projectiles, FastBodyTest,
                         ::testing::Values(FastCase{"Spinner60", Shape::Sphere(0.05f), 60.0f},
                                           FastCase{"Bullet200", Shape::Sphere(0.03f), 200.0f},
                                           FastCase{"Disc60", Shape::Box({0.15f, 0.02f, 0.15f}),
                                                    60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes the events as a string, E for enter, s for stay and X for exit, so that their order over
// the whole run can be checked by searching it.
TEST(BodyTest, CollisionEnterOnceStayWhileRestingExitWhenLifted) {
    World world;
    const ColliderId floor = AddFloor(world);
    ColliderId ball;
    const BodyId body = AddBody(world, Shape::Sphere(0.25f), {0.0f, 1.0f, 0.0f}, {}, &ball);
    std::string log;
    for (int i = 0; i < 100; ++i) {
        // By step 80 the ball has long come to rest. At 5 m/s upwards it stays in the air for
        // about 1 s, but just 20 steps, 0.4 s, remain, so it cannot land again and X stays the
        // last event.
        if (i == 80) world.AddForce(body, {0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
        world.Step(kStep);
        for (const ContactEvent& e : world.events()) {
            ASSERT_EQ(e.a, floor);  // added first, so it comes first
            ASSERT_EQ(e.b, ball);
            if (e.type == ContactEventType::CollisionEnter) {
                log += 'E';
                EXPECT_LT(e.normal.y, -0.99f) << "from the ball towards the floor";
            }
            if (e.type == ContactEventType::CollisionStay) log += 's';
            if (e.type == ContactEventType::CollisionExit) log += 'X';
        }
    }
    // Falls 0.75 m (about 20 steps), may bounce a little, rests, then leaves once.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), 'E');
    EXPECT_EQ(log.back(), 'X');
    // Forty stays in a row mean that the resting contact held for 0.8 s without a gap.
    EXPECT_NE(log.find(std::string(40, 's')), std::string::npos) << log;
    // Searching from the start of that run, no further E may follow: a contact that flickered
    // while resting would enter again.
    EXPECT_EQ(log.find('E', log.find(std::string(40, 's'))), std::string::npos) << log;
}

// The spheres start 3 m apart surface to surface and meet after about 0.75 s of the 2 s run. If
// they stuck together, 4 units of momentum on 4 kg would move both at 1 m/s, so the heavier one
// must end up well above 0.5.
TEST(BodyTest, HeadOnBodiesExchangeMomentum) {
    World world;
    const BodyId left = AddBody(world, Shape::Sphere(0.5f), {-2.0f, 0.0f, 0.0f}, Floating(1.0f));
    const BodyId right = AddBody(world, Shape::Sphere(0.5f), {2.0f, 0.0f, 0.0f}, Floating(3.0f));
    world.SetVelocity(left, {4.0f, 0.0f, 0.0f});
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    const float momentum = 1.0f * world.Velocity(left).x + 3.0f * world.Velocity(right).x;
    EXPECT_NEAR(momentum, 4.0f, 1e-3f);
    EXPECT_GT(world.Velocity(right).x, 0.5f);
    // The centres must stay at least the sum of the radii apart, in the original order, so the
    // spheres have not passed through each other.
    EXPECT_GT(world.BodyPose(right).position.x - world.BodyPose(left).position.x, 1.0f - 1e-3f);
}

TEST(BodyTest, KinematicBodyPushesDynamicBodies) {
    World world;
    AddFloor(world);
    BodySettings kinematic;
    kinematic.isKinematic = true;
    const BodyId pusher =
        AddBody(world, Shape::Box({0.5f, 0.5f, 2.0f}), {-2.0f, 0.5f, 0.0f}, kinematic);
    const BodyId crate = AddBody(world, Shape::Box(glm::vec3(0.4f)), {0.0f, 0.4f, 0.0f});
    for (int i = 0; i < 100; ++i) {
        // The pose is set before each step, 4 cm further on, which amounts to 2 m/s. The front
        // starts at x = -1.5 and reaches the crate's near side at -0.4 after 28 steps.
        world.SetBodyPose(pusher, {{-2.0f + 0.04f * float(i), 0.5f, 0.0f}, {1, 0, 0, 0}});
        world.Step(kStep);
    }
    // The pusher's front ends at x = 2.46; the crate is ahead of it.
    EXPECT_GT(world.BodyPose(crate).position.x, 2.46f + 0.4f - 0.02f);
    // The crate has to slide along the floor, neither climbing up the pusher nor being pressed
    // into the ground.
    EXPECT_NEAR(world.BodyPose(crate).position.y, 0.4f, 0.05f);
}

// Folds the state of the world into a running hash and returns it, so that the caller can chain
// one step to the next. Bodies and events are mixed in sequence, so a change in the order of
// events alters the result as well.
uint64_t HashWorld(const World& world, const std::vector<BodyId>& bodies, uint64_t hash) {
    auto mix = [&](float value) {
        // Takes the exact bits of the float, so a difference in the last digit counts, and so does
        // 0 against -0.
        hash ^= std::bit_cast<uint32_t>(value);
        hash *= 1099511628211ull;
    };
    for (const BodyId& body : bodies) {
        const Pose pose = world.BodyPose(body);
        for (int k = 0; k < 3; ++k) mix(pose.position[k]);
        for (int k = 0; k < 4; ++k) mix(pose.rotation[k]);
        for (int k = 0; k < 3; ++k) mix(world.Velocity(body)[k]);
    }
    for (const ContactEvent& e : world.events()) {
        // Type and collider indices are shifted to separate bits, so that swapping a and b gives a
        // different value. The pile has 47 colliders, far below the 65536 at which the indices
        // would start to overlap.
        hash ^= uint64_t(e.type) + (uint64_t(e.a.index) << 8) + (uint64_t(e.b.index) << 24);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Drops 40 mixed bodies next to a row of six fixed boxes and returns a hash of the whole run. The
// World is local and the starting values come from the loop index alone, so two calls begin in the
// same state.
uint64_t RunPile(int steps) {
    World world;
    AddFloor(world);
    for (int i = 0; i < 6; ++i)
        AddBox(world, {float(i) * 3.0f - 8.0f, 1.0f, 4.0f}, {1.0f, 1.0f, 0.5f});
    std::vector<BodyId> bodies;
    for (int i = 0; i < 40; ++i) {
        const float x = float(i % 8) - 4.0f, z = float(i / 8) - 2.0f;
        // Boxes, spheres and capsules take turns, so the pile brings different pairs of shapes
        // into contact.
        Shape shape = i % 3 == 0 ? Shape::Box({0.3f, 0.2f, 0.4f})
                                 : (i % 3 == 1 ? Shape::Sphere(0.3f) : Shape::Capsule(0.2f, 0.9f));
        const BodyId body = AddBody(world, shape, {x * 1.1f, 1.0f + 0.7f * float(i % 5), z * 1.1f});
        // The common speed along +z drives the bodies towards the boxes at z = 4, while the x
        // speeds, from -0.5 to 0.4, make them run into each other.
        world.SetVelocity(body, {0.3f * float(i % 4) - 0.5f, 0.0f, 1.5f});
        world.SetAngularVelocity(body, {0.1f * float(i % 7), 0.5f, -0.2f});
        bodies.push_back(body);
    }
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < steps; ++i) {
        world.Step(kStep);
        // Hashing after each step catches runs that differ for a while and then settle into the
        // same final state.
        hash = HashWorld(world, bodies, hash);
    }
    return hash;
}

TEST(BodyTest, SimulationIsDeterministic) {
    const uint64_t first = RunPile(500);
    EXPECT_EQ(first, RunPile(500));
    // One step fewer must change the result; this guards against a hash that ignores what it is
    // given.
    EXPECT_NE(first, RunPile(499));
}

}  // namespace
}  // namespace physics_test
