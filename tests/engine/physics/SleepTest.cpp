// Sleeping bodies: when they fall asleep, what wakes them, and that their pairs keep
// reporting while they sleep.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "WorldFixture.h"

namespace physics_test {
namespace {

// Lets bodies come to rest, then checks that they fall asleep, stay exactly in place, keep
// reporting contacts and wake when something around them changes. StepUntilAsleep brings a body to
// sleep, and EventLog turns the last step's events into letters so that a test can compare
// strings. The wake cases share one test: it puts a ball to sleep in a Scene, calls the case's act
// before each Step and finally asks its reacted function what became of the ball.
constexpr int kEnoughToSettle = 150;

/// Steps until `body` sleeps (at most `limit` steps); returns the steps taken, or -1.
int StepUntilAsleep(World& world, BodyId body, int limit = 400) {
    // Counting from 1 makes a successful result positive, so callers can test for > 0 and tell it
    // from -1.
    for (int i = 1; i <= limit; ++i) {
        world.Step(kStep);
        if (!world.IsAwake(body)) return i;
    }
    return -1;
}

/// Letters for the events of the last step that involve `of`: E s X for collision
/// enter / stay / exit, e t x for trigger enter / stay / exit.
std::string EventLog(const World& world, ColliderId of) {
    std::string log;
    for (const ContactEvent& e : world.events()) {
        // The collider may be either side of the pair, so both are compared.
        if (e.a != of && e.b != of) continue;
        switch (e.type) {
            case ContactEventType::CollisionEnter:
                log += 'E';
                break;
            case ContactEventType::CollisionStay:
                log += 's';
                break;
            case ContactEventType::CollisionExit:
                log += 'X';
                break;
            case ContactEventType::TriggerEnter:
                log += 'e';
                break;
            case ContactEventType::TriggerStay:
                log += 't';
                break;
            case ContactEventType::TriggerExit:
                log += 'x';
                break;
        }
    }
    return log;
}

TEST(SleepTest, BodyAtRestSleepsAfterTheSleepTimeAndStaysPut) {
    World world;
    const ColliderId floor = AddFloor(world);
    ColliderId ball;
    const BodyId body = AddBody(world, Shape::Sphere(0.3f), {0.0f, 1.0f, 0.0f}, {}, &ball);
    int awakeAtRest = 0;  // steps slower than the sleep speeds, before sleeping
    int step = 0;
    for (; step < 400 && world.IsAwake(body); ++step) {
        world.Step(kStep);
        const bool slow = glm::length(world.Velocity(body)) < world.settings().sleepLinearSpeed;
        // A single fast step starts the count again, so only an unbroken run of slow steps is
        // measured. The step that puts the ball to sleep counts too, as its speed is then zero.
        awakeAtRest = slow ? awakeAtRest + 1 : 0;
    }
    ASSERT_FALSE(world.IsAwake(body)) << "still awake after " << step << " steps";
    // sleepTime 0.5 s = 25 steps of 0.02 s, counted from the last fast step.
    EXPECT_EQ(awakeAtRest, 25);
    const glm::vec3 restingAt = world.BodyPose(body).position;
    EXPECT_NEAR(restingAt.y, 0.3f, 0.01f);
    EXPECT_EQ(world.Velocity(body), glm::vec3(0.0f));
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
        // The log must be exactly one "s": an exit, a second enter or a missing event would all
        // change the string.
        ASSERT_EQ(EventLog(world, ball), "s") << "the floor contact stays while it sleeps";
        ASSERT_EQ(world.events().front().a, floor);
    }
    // Compared without a tolerance, because a sleeping body must not be moved at all, not even by
    // rounding.
    EXPECT_EQ(world.BodyPose(body).position, restingAt);
    EXPECT_FALSE(world.IsAwake(body));
}

TEST(SleepTest, NothingSleepsWhenSleepIsOffOrWhileMovingSlowlyButSteadily) {
    WorldSettings noSleep;
    noSleep.allowSleep = false;
    World world(noSleep);
    AddFloor(world);
    const BodyId body = AddBody(world, Shape::Sphere(0.3f), {0.0f, 1.0f, 0.0f});
    // Here -1 is the wanted result: the ball was still awake after all 400 steps, 8 seconds at
    // rest or nearly so.
    EXPECT_EQ(StepUntilAsleep(world, body), -1);

    // A body drifting faster than the sleep speed in empty space never sleeps.
    World space;
    BodySettings floating;
    floating.useGravity = false;
    const BodyId drifter = AddBody(space, Shape::Sphere(0.3f), {0.0f, 0.0f, 0.0f}, floating);
    space.SetVelocity(drifter, {0.06f, 0.0f, 0.0f});
    EXPECT_EQ(StepUntilAsleep(space, drifter), -1);
    // 0.06 × 400 × 0.02 = 0.48 m, which also shows that nothing slowed the drifter down.
    EXPECT_NEAR(space.BodyPose(drifter).position.x, 0.06f * 400 * kStep, 1e-3f);
}

/// A ball asleep on the floor, and whatever a case brings near it.
struct Scene {
    World world;
    ColliderId floor, ballCollider;
    BodyId ball;
    // Taken once the ball sleeps; Moved measures from here.
    glm::vec3 restingAt{0.0f};
    // The pusher and the walker are filled in at step 0 by the cases that use them. They live here
    // because act runs once per step and its lambdas capture nothing.
    BodyId pusher;
    ColliderId walker;
};

// A case changes the world through act, and one-off changes must be guarded by step == 0 because
// act runs before every step. If act changes nothing that concerns the ball, the test fails on the
// wake check before reacted matters.
struct WakeCase {
    const char* name;
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }
    /// Runs before each step, `step` counting from 0.
    std::function<void(Scene&, int step)> act;
    int steps;
    /// What the woken ball must have done by then.
    std::function<bool(const Scene&)> reacted;
    const char* expectation;
};

class WakeTest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(WakeTest, WakesTheSleeperWhichThenReacts) {
    const WakeCase& c = GetParam();
    Scene scene;
    scene.floor = AddFloor(scene.world);
    scene.ball =
        AddBody(scene.world, Shape::Sphere(0.3f), {0.0f, 1.0f, 0.0f}, {}, &scene.ballCollider);
    ASSERT_GT(StepUntilAsleep(scene.world, scene.ball), 0);
    // Ten more steps make sure the ball stays asleep by itself, so that a later wake-up can only
    // come from the case.
    for (int i = 0; i < 10; ++i) scene.world.Step(kStep);
    ASSERT_FALSE(scene.world.IsAwake(scene.ball));
    scene.restingAt = scene.world.BodyPose(scene.ball).position;

    bool woke = false;
    for (int step = 0; step < c.steps; ++step) {
        c.act(scene, step);
        scene.world.Step(kStep);
        // Remembers a wake-up at any step, since a ball that was barely disturbed may be asleep
        // again by the end.
        woke = woke || scene.world.IsAwake(scene.ball);
    }
    EXPECT_TRUE(woke) << c.name;
    EXPECT_TRUE(c.reacted(scene)) << c.name << ": " << c.expectation << "; ball at "
                                  << scene.world.BodyPose(scene.ball).position.x << ", "
                                  << scene.world.BodyPose(scene.ball).position.y << ", "
                                  << scene.world.BodyPose(scene.ball).position.z;
}

glm::vec3 Moved(const Scene& s) {
    return s.world.BodyPose(s.ball).position - s.restingAt;
}

INSTANTIATE_TEST_SUITE_P(
    Wakers, WakeTest,
    ::testing::Values(
        WakeCase{"Force",
                 [](Scene& s, int step) {
                     if (step == 0) s.world.AddForce(s.ball, {0.0f, 0.0f, 100.0f});
                 },
                 10, [](const Scene& s) { return Moved(s).z > 0.1f; }, "slides forward"},
        WakeCase{"Velocity",
                 [](Scene& s, int step) {
                     // Five steps are 0.1 s: 3 m/s gives 0.3 m, gravity takes back about 0.06, and
                     // the ball is still well above the 0.1 asked for.
                     if (step == 0) s.world.SetVelocity(s.ball, {0.0f, 3.0f, 0.0f});
                 },
                 5, [](const Scene& s) { return Moved(s).y > 0.1f; }, "hops"},
        WakeCase{"FloorRemoved",
                 [](Scene& s, int step) {
                     // The ball has no event of its own here: losing its support must wake it. Ten
                     // steps of free fall are about 0.2 m.
                     if (step == 0) s.world.RemoveCollider(s.floor);
                 },
                 10, [](const Scene& s) { return Moved(s).y < -0.1f; }, "falls"},
        WakeCase{"FloorDisabled",
                 [](Scene& s, int step) {
                     if (step == 0) s.world.SetColliderEnabled(s.floor, false);
                 },
                 10, [](const Scene& s) { return Moved(s).y < -0.1f; }, "falls"},
        WakeCase{"FloorLowered",
                 [](Scene& s, int step) {
                     // The floor's top drops by 1 m. That fall takes about 23 steps, and the rest
                     // of the 50 let the ball settle on the lowered floor.
                     if (step == 0) s.world.SetColliderPose(s.floor, {{0.0f, -1.5f, 0.0f}, {}});
                 },
                 50, [](const Scene& s) { return std::abs(Moved(s).y + 1.0f) < 0.02f; },
                 "rests a metre lower"},
        WakeCase{"LayersNoLongerCollide",
                 [](Scene& s, int step) {
                     if (step != 0) return;
                     // Moving the floor to a layer of its own first means that switching off the
                     // pair 0 and 3 separates it from the ball and leaves layer 0 colliding with
                     // itself.
                     s.world.SetColliderLayer(s.floor, 3);
                     s.world.SetLayerCollision(0, 3, false);
                 },
                 10, [](const Scene& s) { return Moved(s).y < -0.1f; }, "falls through"},
        WakeCase{
            "BodyRollsIntoIt",
            [](Scene& s, int step) {
                if (step != 0) return;
                const BodyId other = AddBody(s.world, Shape::Sphere(0.3f), {-2.0f, 0.3f, 0.0f});
                // The surfaces start 2 - 0.6 = 1.4 m apart, which takes about 18 steps at 4 m/s,
                // well within the 40 steps.
                s.world.SetVelocity(other, {4.0f, 0.0f, 0.0f});
            },
            40, [](const Scene& s) { return Moved(s).x > 0.3f; }, "is knocked along x"},
        WakeCase{"KinematicPusher",
                 [](Scene& s, int step) {
                     BodySettings kinematic;
                     kinematic.isKinematic = true;
                     if (step == 0)
                         s.pusher = AddBody(s.world, Shape::Box({0.5f, 0.5f, 1.0f}),
                                            {-1.5f, 0.5f, 0.0f}, kinematic);
                     // The pusher is placed by pose, 0.04 further each step. Its front starts at x
                     // = -1 and meets the ball's side at -0.3 after about 18 steps, then carries
                     // it along.
                     s.world.SetBodyPose(s.pusher, {{-1.5f + 0.04f * float(step), 0.5f, 0.0f}, {}});
                 },
                 60, [](const Scene& s) { return Moved(s).x > 0.5f; }, "is pushed along x"},
        WakeCase{"MoverWalksIntoIt",
                 [](Scene& s, int step) {
                     if (step == 0) s.walker = AddCharacter(s.world, {-2.0f, 0.08f, 0.0f});
                     // Sixty moves would take the walker to x = 1.6, past the ball. With a radius
                     // of 0.5 its lower round end is centred 0.58 above the floor and the ball
                     // 0.3, so they would touch at 0.749 m apart along x; the limit of 0.75 below
                     // means it stops short of that.
                     s.world.Move(s.walker, {0.06f, -0.01f, 0.0f});
                 },
                 60,
                 [](const Scene& s) {
                     // Movers push nothing: the walker stops at the ball, which stays put.
                     return glm::length(Moved(s)) < 0.05f &&
                            s.world.MoverPosition(s.walker).x < s.restingAt.x - 0.75f;
                 },
                 "stays put, the walker stops at it"},
        WakeCase{"ColliderAddedUnderIt",
                 [](Scene& s, int step) {
                     // The box's top is at 0.5, so it appears around the sleeping ball. Resting on
                     // top puts the ball's centre at 0.8, a rise of 0.5.
                     if (step == 0) AddBox(s.world, {0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f});
                 },
                 30, [](const Scene& s) { return Moved(s).y > 0.4f; }, "is pushed up onto it"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SleepTest, AWokenPileWakesAsAWhole) {
    World world;
    AddFloor(world);
    const BodyId bottom = AddBody(world, Shape::Box(glm::vec3(0.5f)), {0.0f, 0.5f, 0.0f});
    // The lower box's top is at 1.0, so a centre at 1.41 starts the upper one 1 cm above it.
    const BodyId top = AddBody(world, Shape::Box(glm::vec3(0.4f)), {0.0f, 1.41f, 0.0f});
    // The loop goes on while either box is awake and gives up after 150 steps, which the two
    // asserts below then report.
    for (int i = 0; i < kEnoughToSettle && (world.IsAwake(bottom) || world.IsAwake(top)); ++i)
        world.Step(kStep);
    ASSERT_FALSE(world.IsAwake(bottom));
    ASSERT_FALSE(world.IsAwake(top));
    const glm::vec3 topAt = world.BodyPose(top).position;
    // Knock the bottom one away: the top one must not hang in the air.
    world.AddForce(bottom, {0.0f, 0.0f, 8.0f}, ForceMode::VelocityChange);
    world.Step(kStep);
    // After one step the lower box has moved 0.16 m at most and is still underneath, so the
    // wake-up has to travel through the contact rather than come from a lost support.
    EXPECT_TRUE(world.IsAwake(top)) << "the crate on top wakes with the one it rests on";
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    // From the lower box to the floor is a drop of 1 m; half of it is enough to show that the
    // upper one fell.
    EXPECT_LT(world.BodyPose(top).position.y, topAt.y - 0.5f) << "falls once its support is gone";
}

TEST(SleepTest, SleeperInAZoneStaysInsideAndAWalkerEntersItsTrigger) {
    World world;
    AddFloor(world);
    const ColliderId zone = AddBox(world, {0.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 3.0f}, 0, true);
    // An enemy: a solid capsule with a larger hit trigger, standing in the zone.
    BodySettings upright;
    // Without this the standing capsule could tip over and would not stay upright on its round
    // end.
    upright.freezeRotation = true;
    ColliderId solid;
    const BodyId enemy =
        AddBody(world, Shape::Capsule(0.4f, 1.8f), {0.0f, 0.9f, 0.0f}, upright, &solid);
    ColliderDesc hitDesc;
    hitDesc.shape = Shape::Capsule(0.8f, 2.0f);
    hitDesc.isTrigger = true;
    hitDesc.body = enemy;
    // The trigger belongs to the same body as the solid capsule. Being wider, 0.8 against 0.4, it
    // is reached by the walker before the solid stops it.
    const ColliderId hit = world.AddCollider(hitDesc);
    ASSERT_GT(StepUntilAsleep(world, enemy), 0);

    // The hit trigger is met near x = -0.8 - 0.5 = -1.3, about 59 moves of 0.08 away, so 70 steps
    // leave room for the enter and some stays.
    const ColliderId hero = AddCharacter(world, {-6.0f, 0.08f, 0.0f});
    std::string zoneLog, hitLog;
    for (int step = 0; step < 70; ++step) {
        world.Move(hero, {0.08f, -0.01f, 0.0f});
        world.Step(kStep);
        // The enemy's pairs with the zone: its solid and its trigger.
        std::string inZone;
        // The walker enters the zone as well, at x = -3, so its own events are left out. Anything
        // but a stay is written as '?'.
        for (const ContactEvent& e : world.events())
            if ((e.a == zone || e.b == zone) && e.a != hero && e.b != hero)
                inZone += e.type == ContactEventType::TriggerStay ? 't' : '?';
        // One 't' for each of the enemy's two colliders, in every step: sleeping must neither end
        // these pairs nor report them anew.
        ASSERT_EQ(inZone, "tt") << "step " << step;
        std::string heroAndHit;
        for (const ContactEvent& e : world.events())
            if ((e.a == hero && e.b == hit) || (e.a == hit && e.b == hero))
                heroAndHit += e.type == ContactEventType::TriggerEnter  ? 'e'
                              : e.type == ContactEventType::TriggerStay ? 't'
                                                                        : 'x';
        // Repeats are dropped, so a long visit reads "et" however many stay events it had.
        if (!heroAndHit.empty() && (hitLog.empty() || hitLog.back() != heroAndHit.back()))
            hitLog += heroAndHit;
    }
    EXPECT_EQ(hitLog.substr(0, 2), "et") << "the walker enters the sleeper's hit trigger";
}

}  // namespace
}  // namespace physics_test
