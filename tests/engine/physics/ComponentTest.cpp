/*
 * Builds small scenes from components, runs them frame by frame and checks the transforms,
 * callbacks and ray hits that result. Probes attached to the objects append each callback as a
 * line of text to one log shared by the fixture, so a test can compare the order of delivery
 * across objects as well as the content. A test typically sets up its objects, runs some frames,
 * checks the log and clears it before the next phase. Each such frame lasts one physics step,
 * which lets the tests count callbacks exactly.
 */
#include <algorithm>
// The component layer: transforms in and out, callbacks on components, rays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr double kFixedFrame = 0.02;  // one physics step per frame

/// Writes every physics callback it gets into a shared list as "who:Kind:other".
class ContactProbe : public Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ContactProbe)
    ContactProbe(std::vector<std::string>* log, std::string who)
        : log_(log), who_(std::move(who)) {}
    void OnTriggerEnter(Collider& other) override { Add("Enter", other.gameObject().name); }
    void OnTriggerStay(Collider& other) override { Add("Stay", other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Add("Exit", other.gameObject().name); }
    void OnCollisionEnter(const Collision& collision) override {
        Add("Hit", collision.gameObject().name);
        // The copy lets a test examine the contact after the frame has ended; stays and exits do
        // not update it.
        lastCollision = collision;
    }
    void OnCollisionStay(const Collision& collision) override {
        if (recordCollisionStay) Add("Touch", collision.gameObject().name);
    }
    void OnCollisionExit(const Collision& collision) override {
        Add("Leave", collision.gameObject().name);
    }
    Collision lastCollision;
    // Off by default because a resting contact would add a line every step and spoil the tests
    // that compare the whole log.
    bool recordCollisionStay = false;

private:
    // The first part is the label given to the probe, not its object's name, so two probes on one
    // object can be told apart: "first:Stay:hero" and "second:Stay:hero".
    void Add(const char* kind, const std::string& other) {
        log_->push_back(who_ + ":" + kind + ":" + other);
    }
    // Not owned. All probes of a test write to the same list, which must outlive them.
    std::vector<std::string>* log_;
    std::string who_;
};

class ComponentTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine is already built when
    // the physics world is installed into it.
    ComponentTest() : physics(PhysicsWorld::Install(engine)) {}

    GameObject* Floor() {
        GameObject* floor = engine.CreateGameObject("floor");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0. It has no
        // Rigidbody and so stays put.
        floor->transform().localPosition = {0.0f, -0.5f, 0.0f};
        floor->AddComponent<BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        return floor;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFixedFrame);
    }

    std::vector<std::string> log;  // outlives the engine, which reports while shutting down
    Engine engine;
    PhysicsWorld& physics;
};

TEST_F(ComponentTest, RigidbodyFallsOntoTheFloorAndMovesItsTransform) {
    Floor();
    GameObject* crate = engine.CreateGameObject("crate");
    crate->transform().localPosition = {0.0f, 3.0f, 0.0f};
    crate->transform().localScale = {2.0f, 1.0f, 2.0f};  // a 2 × 1 × 2 box
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    // 150 frames are 3 seconds of simulation, time enough to drop from 3.0 and settle with the
    // centre half a box height above the floor.
    Frames(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.01f);
    // Gameplay moving the transform teleports the body, which keeps simulating from there.
    crate->transform().SetPosition({5.0f, 0.5f, 1.0f});
    Frames(10);
    // If the body wrote its old pose back over the transform, x would return to 0.
    EXPECT_NEAR(crate->transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.01f);
}

TEST_F(ComponentTest, RestingContactReportsStayAndLiftingItReportsExit) {
    Floor();
    GameObject* crate = engine.CreateGameObject("crate");
    // The underside starts at 0.1, just above the floor, so the first contact comes from a short
    // fall and not from the starting layout.
    crate->transform().localPosition = {0.0f, 0.6f, 0.0f};
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    auto* probe = crate->AddComponent<ContactProbe>(&log, "crate");
    probe->recordCollisionStay = true;
    Frames(30);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "crate:Hit:floor");
    // The step in which the crate lands is not fixed, so this is only a lower bound.
    EXPECT_GE(std::count(log.begin(), log.end(), "crate:Touch:floor"), 10);
    // A resting contact must not flicker: an exit here would mean that the pair was lost and found
    // again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "crate:Leave:floor"), 0);
    log.clear();
    probe->recordCollisionStay = false;
    crate->transform().SetPosition({0.0f, 5.0f, 0.0f});
    Frames(2);
    // Two frames are too short for the crate to fall back from y = 5, so the single exit is all
    // the log may hold.
    EXPECT_EQ(log, (std::vector<std::string>{"crate:Leave:floor"}));
}

TEST_F(ComponentTest, SleepingBodyKeepsHearingItsZoneAndAKnockWakesIt) {
    Floor();
    GameObject* zone = engine.CreateGameObject("zone");
    // The zone spans y from 0 to 2 and so contains the whole resting crate.
    zone->transform().localPosition = {0.0f, 1.0f, 0.0f};
    auto* area = zone->AddComponent<BoxCollider>();
    area->size = {6.0f, 2.0f, 6.0f};
    area->isTrigger = true;
    GameObject* crate = engine.CreateGameObject("crate");
    crate->transform().localPosition = {0.0f, 0.6f, 0.0f};
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    crate->AddComponent<ContactProbe>(&log, "crate");
    EXPECT_FALSE(body->IsSleeping());
    Frames(100);
    ASSERT_TRUE(body->IsSleeping());
    log.clear();
    Frames(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "crate:Stay:zone"), 10) << "one stay a step";
    // The probe ignores collision stays, so ten lines mean the zone's stays and nothing else, with
    // no second Enter or Exit caused by falling asleep.
    EXPECT_EQ(log.size(), 10u);
    const glm::vec3 before = crate->transform().position();
    body->AddForce({0.0f, 0.0f, 300.0f});  // the gameplay knock
    // Checked before any frame runs: the force itself has to wake the body, not the next step.
    EXPECT_FALSE(body->IsSleeping());
    Frames(5);
    EXPECT_GT(crate->transform().position().z, before.z + 0.1f);
}

TEST_F(ComponentTest, TriggerCallbacksReachTheColliderObjectAndItsBodyObject) {
    // An enemy body with a detection zone on a child; the hero walks through the zone.
    GameObject* enemy = engine.CreateGameObject("enemy");
    auto* body = enemy->AddComponent<Rigidbody>();
    body->isKinematic = true;
    enemy->AddComponent<ContactProbe>(&log, "enemy");
    GameObject* zone = engine.CreateGameObject("zone", enemy);
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->radius = 3.0f;
    sphere->isTrigger = true;
    zone->AddComponent<ContactProbe>(&log, "zone");

    GameObject* hero = engine.CreateGameObject("hero");
    hero->transform().localPosition = {-6.0f, -1.0f, 0.0f};
    auto* controller = hero->AddComponent<CharacterController>();
    // The offset cancels the object's y of -1, so the capsule is centred level with the zone: 6
    // away at first, outside the radius of 3, and 2 away after the move.
    controller->center = {0.0f, 1.0f, 0.0f};
    hero->AddComponent<ContactProbe>(&log, "hero");

    Frames(1);
    EXPECT_TRUE(log.empty());
    hero->transform().localPosition = {-2.0f, -1.0f, 0.0f};  // placed inside by gameplay
    Frames(2);
    // Each step delivers to the collider's own object first, then to the object holding its body,
    // then to the other side. The hero is told of "zone", the object with the collider, not of
    // "enemy".
    EXPECT_EQ(log,
              (std::vector<std::string>{"zone:Enter:hero", "enemy:Enter:hero", "hero:Enter:zone",
                                        "zone:Stay:hero", "enemy:Stay:hero", "hero:Stay:zone"}));
    log.clear();
    zone->SetActive(false);  // the zone's object is switched off: it hears nothing more
    Frames(2);
    // Switching off the child ends the pair, but the enemy that holds the body is still active and
    // so still hears the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"enemy:Exit:hero", "hero:Exit:zone"}));
}

TEST_F(ComponentTest, CallbacksGoToTheListenersAnObjectHasNowAndToANewColliderInAFreedPlace) {
    GameObject* zone = engine.CreateGameObject("zone");
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->radius = 3.0f;
    sphere->isTrigger = true;
    zone->AddComponent<ContactProbe>(&log, "zone");
    GameObject* hero = engine.CreateGameObject("hero");
    hero->AddComponent<CharacterController>()->center = {0.0f, 1.0f, 0.0f};

    Frames(1);  // the hero has no listener yet
    EXPECT_EQ(log, (std::vector<std::string>{"zone:Enter:hero"}));
    log.clear();
    hero->AddComponent<ContactProbe>(&log, "hero");
    Frames(1);
    // The new listener hears Stay without ever having heard Enter: the pair began a step earlier,
    // and its state does not depend on who was listening then.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:Stay:hero", "hero:Stay:zone"}));
    log.clear();

    engine.DestroyImmediate(zone);  // its place in the world is free for the next collider
    GameObject* next = engine.CreateGameObject("next");
    auto* box = next->AddComponent<BoxCollider>();
    box->size = glm::vec3(4.0f);
    box->isTrigger = true;
    next->AddComponent<ContactProbe>(&log, "next");
    Frames(1);
    // The old pair must end and a new one begin. If the new collider were taken for the old one in
    // the same place, the hero would hear a Stay instead.
    EXPECT_EQ(log, (std::vector<std::string>{"hero:Exit:zone", "next:Enter:hero",
                                             "hero:Enter:next"}));
}

/// On its first stay, destroys `victim` at once (a component or a whole object).
class ImmediateDestroyer : public Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ImmediateDestroyer)
    explicit ImmediateDestroyer(Object* victim = nullptr) : victim_(victim) {}
    // Null means there is nothing to destroy. It is public so that a test can choose the victim
    // after adding the component.
    Object* victim_;
    void OnTriggerStay(Collider&) override {
        // The pointer is cleared before the destroy call, because that call can itself deliver
        // callbacks and later stays must not destroy the same object twice.
        if (Object* victim = std::exchange(victim_, nullptr)) engine().DestroyImmediate(victim);
    }
};

TEST_F(ComponentTest, ListenersRemovedOrDestroyedDuringACallbackHearNothingMore) {
    GameObject* zone = engine.CreateGameObject("zone");
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->radius = 3.0f;
    sphere->isTrigger = true;
    auto* first = zone->AddComponent<ContactProbe>(&log, "first");
    GameObject* hero = engine.CreateGameObject("hero");
    hero->AddComponent<CharacterController>()->center = {0.0f, 1.0f, 0.0f};
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:Enter:hero"}));

    // A listener added later hears the next step; one destroyed hears nothing after it.
    log.clear();
    zone->AddComponent<ContactProbe>(&log, "second");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:Stay:hero", "second:Stay:hero"}));
    log.clear();
    engine.Destroy(first);
    Frames(2);
    // Both frames lack a line from "first", so the destroy took effect before the first of these
    // steps delivered anything.
    EXPECT_EQ(log, (std::vector<std::string>{"second:Stay:hero", "second:Stay:hero"}));

    // A listener before it destroys it in the middle of the delivery: it is skipped.
    log.clear();
    GameObject* third = engine.CreateGameObject("third");
    auto* box = third->AddComponent<BoxCollider>();
    box->size = glm::vec3(4.0f);
    box->isTrigger = true;
    Frames(1);  // enters (no listener yet)
    auto* destroyer = third->AddComponent<ImmediateDestroyer>();
    // Added after the destroyer on purpose: listeners on one object are called in the order they
    // were added, so the destroyer runs while this one is still waiting.
    auto* late = third->AddComponent<ContactProbe>(&log, "late");
    destroyer->victim_ = late;
    log.clear();
    Frames(1);
    // A search from the end limited to position 0 matches only at the start of the line. Other
    // probes may write in this step, so only lines from "late" are ruled out.
    for (const std::string& line : log) EXPECT_EQ(line.rfind("late:", 0), std::string::npos);

    // The zone's side (delivered first) destroys the hero at once during a stay: the
    // pair's exit comes at once and the hero's side hears nothing of that stay.
    hero->AddComponent<ContactProbe>(&log, "hero");
    Frames(1);
    // This is the baseline: with both objects alive the hero does hear the zone's stay, so its
    // absence below comes from the destruction.
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero:Stay:zone"), 1);
    log.clear();
    zone->AddComponent<ImmediateDestroyer>(hero);
    Frames(1);
    // "second" was added before the destroyer, so its Stay is logged first. The hero's destruction
    // then sends the Exit from inside the same delivery.
    EXPECT_EQ(log, (std::vector<std::string>{"second:Stay:hero", "second:Exit:hero"}));
    EXPECT_EQ(engine.Find("hero"), nullptr);
    log.clear();
    Frames(1);  // nothing is left of the pair to report
    EXPECT_EQ(std::count(log.begin(), log.end(), "second:Exit:hero"), 0);
}

TEST_F(ComponentTest, HitBoxSwitchedByItsEnabledFlag) {
    GameObject* target = engine.CreateGameObject("target");
    target->AddComponent<Rigidbody>()->isKinematic = true;
    target->AddComponent<CapsuleCollider>()->isTrigger = true;
    target->AddComponent<ContactProbe>(&log, "target");
    GameObject* fist = engine.CreateGameObject("fist");
    fist->SetTag("HPunch");
    // With a width of 0.4 the box covers x from 0.4 to 0.8, beside the target's axis and
    // overlapping its capsule.
    fist->transform().localPosition = {0.6f, 0.0f, 0.0f};
    auto* box = fist->AddComponent<BoxCollider>();
    box->size = glm::vec3(0.4f);
    box->isTrigger = true;
    box->SetEnabled(false);
    std::string pattern;
    for (int frame = 0; frame < 8; ++frame) {
        if (frame == 2) box->SetEnabled(true);   // the clip opens the strike window
        if (frame == 5) box->SetEnabled(false);  // and closes it
        log.clear();
        Frames(1);
        // With at most one line per frame, each frame can be written as one character.
        ASSERT_LE(log.size(), 1u);
        if (log.empty())
            pattern += '.';
        else if (log[0] == "target:Enter:fist")
            pattern += 'E';
        else if (log[0] == "target:Stay:fist")
            pattern += 's';
        else if (log[0] == "target:Exit:fist")
            pattern += 'X';
        else
            pattern += '?';
    }
    // Frames 0 and 1 are silent, 2 enters, 3 and 4 stay, 5 exits and 6 and 7 are silent, so each
    // switch shows in the very frame it was made.
    EXPECT_EQ(pattern, "..EssX..");
}

TEST_F(ComponentTest, BulletHittingACharacterCallsBothSides) {
    GameObject* hero = engine.CreateGameObject("hero");
    hero->SetTag("Player");
    auto* controller = hero->AddComponent<CharacterController>();
    controller->center = {0.0f, 1.0f, 0.0f};
    hero->AddComponent<ContactProbe>(&log, "hero");

    GameObject* bullet = engine.CreateGameObject("bullet");
    bullet->transform().localPosition = {-5.0f, 1.0f, 0.0f};
    bullet->AddComponent<SphereCollider>()->radius = 0.05f;
    auto* body = bullet->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = 0.1f;
    auto* probe = bullet->AddComponent<ContactProbe>(&log, "bullet");
    body->AddForce({1000.0f, 0.0f, 0.0f});  // the gun's shootSpeed: 200 m/s at 0.1 kg
    // At 200 m/s the bullet covers 4 m per step: from -5 to -1, and the next step would end at 3,
    // beyond the hero. Testing only the end positions would miss the hit.
    Frames(5);
    // Stops the test here if a callback is missing, since the lines below index the log and read
    // the stored collision.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "hero:Hit:bullet");
    EXPECT_EQ(log[1], "bullet:Hit:hero");
    EXPECT_EQ(&probe->lastCollision.gameObject(), hero);
    // The hero moves by a CharacterController and has no Rigidbody, so there is none to hand over.
    EXPECT_EQ(probe->lastCollision.rigidbody, nullptr);
    EXPECT_LT(probe->lastCollision.normal.x, -0.9f) << "from the hero towards the bullet";
    // Seen from the bullet this is the other side's velocity less its own: 0 - 200.
    EXPECT_NEAR(probe->lastCollision.relativeVelocity.x, -200.0f, 1.0f);
    EXPECT_LT(bullet->transform().position().x, -0.5f) << "stopped at the hero";
}

TEST_F(ComponentTest, DestroyedColliderReportsItsExitAtOnce) {
    GameObject* zone = engine.CreateGameObject("mission");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* hero = engine.CreateGameObject("hero");
    hero->transform().localPosition = {0.0f, -1.0f, 0.0f};
    hero->AddComponent<CharacterController>()->center = {0.0f, 1.0f, 0.0f};
    hero->AddComponent<ContactProbe>(&log, "hero");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hero:Enter:mission"}));
    log.clear();
    engine.Destroy(zone);
    engine.RunFrame(0.001);  // no physics step in this frame: the exit comes with the destroy
    // An exit found only by the next step would leave the log empty here, and the hero would go on
    // believing it was in the zone.
    EXPECT_EQ(log, (std::vector<std::string>{"hero:Exit:mission"}));
    log.clear();
    Frames(3);
    // The steps that follow must not report the same exit a second time.
    EXPECT_TRUE(log.empty());
}

TEST_F(ComponentTest, CharacterControllerSlidesAndRaysFindItByLayer) {
    Floor();
    engine.tags().SetLayerName(8, "Hero");
    GameObject* wall = engine.CreateGameObject("wall");
    wall->transform().localPosition = {2.0f, 1.0f, 0.0f};
    wall->AddComponent<BoxCollider>()->size = {1.0f, 2.0f, 40.0f};
    GameObject* hero = engine.CreateGameObject("hero");
    hero->layer = 8;
    hero->transform().localPosition = {0.0f, 0.08f, 0.0f};
    auto* controller = hero->AddComponent<CharacterController>();
    controller->center = {0.0f, 1.0f, 0.0f};
    // The small downward part presses the hero on the floor in every move, which is what keeps it
    // grounded at the end.
    for (int i = 0; i < 30; ++i) controller->Move({0.1f, -0.02f, 0.1f});
    // The wall's near face is at 2 - 0.5 = 1.5. Taking off the radius 0.5 and the gap of 0.08
    // leaves 0.92, where an open path would give 3.0.
    EXPECT_NEAR(hero->transform().position().x, 1.5f - 0.5f - 0.08f, 1e-3f);
    // The wall blocks only x: 30 moves of 0.1 along it still add up to 3.0.
    EXPECT_NEAR(hero->transform().position().z, 3.0f, 1e-3f);
    EXPECT_TRUE(controller->isGrounded());
    // The fixture's member is also called physics, but a name before :: is looked up only among
    // namespaces and types, so this finds the namespace.
    EXPECT_TRUE(controller->collisionFlags() & physics::kCollidedSides);

    // The enemies' gun: a ray against the "Hero" layer only, through the wall's layer.
    const glm::vec3 at = hero->transform().position();
    RaycastHit hit;
    const LayerMask heroOnly = engine.tags().GetMask({"Hero"});
    ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0.0f, 1.0f, -10.0f), {0.0f, 0.0f, 1.0f}, hit,
                                 100.0f, heroOnly));
    EXPECT_EQ(hit.collider, controller);
    EXPECT_EQ(&hit.transform(), &hero->transform());
    ASSERT_TRUE(Physics::Raycast(at + glm::vec3(5.0f, 1.0f, 0.0f), {-1.0f, 0.0f, 0.0f}, hit, 100.0f,
                                 heroOnly));
    EXPECT_EQ(hit.collider, controller) << "the wall is not on the mask";
    // The same ray without a mask meets the wall first, at x = 2.5, before it can reach the hero.
    ASSERT_TRUE(Physics::Raycast(at + glm::vec3(5.0f, 1.0f, 0.0f), {-1.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), wall);
    // The hero's own ground check starts inside its capsule and finds the floor.
    ASSERT_TRUE(
        Physics::Raycast(at + glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 1.16f));
    EXPECT_EQ(hit.collider->gameObject().name, "floor");
}

TEST_F(ComponentTest, ThrownCopyOfATemplateFliesWhileTheTemplateStays) {
    GameObject* spinner = engine.CreateTemplate("spinner");
    spinner->SetTag("Spinner");
    spinner->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* templateBody = spinner->AddComponent<Rigidbody>();
    templateBody->useGravity = false;
    templateBody->mass = 0.5f;
    // The glm constructor takes w first, so this is the identity rotation.
    GameObject* copy = engine.Instantiate(*spinner, {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    copy->GetComponent<Rigidbody>()->AddForce({0.0f, 0.0f, 100.0f});  // forward × shootSpeed
    Frames(10);
    EXPECT_NEAR(copy->GetComponent<Rigidbody>()->velocity().z, 4.0f, 1e-4f);
    // The force gives 100 × 0.02 / 0.5 = 4 m/s in the first step, and that step already moves the
    // copy at the new speed. Ten steps make 0.8; moving at the old speed first would give 0.72.
    EXPECT_NEAR(copy->transform().position().z, 10 * 0.02f * 4.0f, 1e-4f);
    EXPECT_EQ(spinner->transform().position(), glm::vec3(0.0f));
    // The copy has its own body, so the force must not reach the template's.
    EXPECT_EQ(templateBody->velocity(), glm::vec3(0.0f));
}

TEST_F(ComponentTest, ABodySwitchedOffAndOnStillMeetsAStrikeBoxThatOpensOnIt) {
    // The body rests (and sleeps) on the floor, its object is switched off and on again
    // (as a mission wave is), and a static strike box then opens over it.
    for (bool switchedOffAndOn : {false, true}) {
        Floor();
        GameObject* target = engine.CreateGameObject("target");
        target->transform().localPosition = {0.0f, 1.0f, 0.0f};
        target->AddComponent<Rigidbody>()->freezeRotation = true;
        target->AddComponent<CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
        target->AddComponent<ContactProbe>(&log, "target");
        Frames(60);
        if (switchedOffAndOn) {
            target->SetActive(false);
            Frames(25);
            target->SetActive(true);
            Frames(60);
        }
        GameObject* fist = engine.CreateGameObject("fist");
        // Placed relative to where the target came to rest: level with the capsule's centre, with
        // the box reaching from 0.4 to 0.8 beside its axis.
        fist->transform().localPosition =
            target->transform().position() + glm::vec3(0.6f, 1.0f, 0.0f);
        auto* box = fist->AddComponent<BoxCollider>();
        box->size = glm::vec3(0.4f);
        box->isTrigger = true;
        box->SetEnabled(false);
        Frames(2);
        log.clear();
        // Neither object moves at this point, so enabling the box must be enough to find the pair.
        box->SetEnabled(true);
        Frames(3);
        // Searches for the line instead of comparing the whole log, because stays may follow the
        // Enter within these three frames.
        EXPECT_NE(std::find(log.begin(), log.end(), "target:Enter:fist"), log.end())
            << (switchedOffAndOn ? "after its object was switched off and on" : "first life");
        engine.DestroyImmediate(target);
        engine.DestroyImmediate(fist);
        Frames(1);
    }
}

}  // namespace
