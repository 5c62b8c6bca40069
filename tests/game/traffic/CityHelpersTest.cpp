// The small helpers of the bus scene: fades shown for 3 s on contact, objects
// kept facing their target, an agent chasing an object, the passenger's walk.
#include <functional>

#include "TrafficWorld.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/city/AnimatorController.h"
#include "game/gameplay/city/AnimatorController1.h"
#include "game/gameplay/city/Camerainsidebus.h"
#include "game/gameplay/city/CubeFollow.h"
#include "game/gameplay/city/PassengerWalk.h"
#include "game/gameplay/city/Waypoint.h"

using CityHelpers = TrafficWorld;

namespace {

/// A fade zone of class T at the origin with its Fade object (off).
template <class T>
T* FadeZone(engine::Engine& engine, engine::GameObject*& fade) {
    engine::GameObject* zone = engine.CreateGameObject("FadeZone");
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = glm::vec3(4.0f);
    // The 4 m cube is centred 2 m up, so it covers heights 0 to 4 and reaches 2 m to each side of
    // the origin, where the test places its visitor. Contact therefore needs no movement.
    trigger->center = {0, 2, 0};
    fade = engine.CreateGameObject("Fade");
    fade->SetActive(false);
    T* controller = zone->AddComponent<T>();
    // The caller receives the same object through the reference parameter, so it can watch the
    // fade without knowing which controller class T is.
    controller->Fade = fade;
    return controller;
}

}  // namespace

// Each controller class gets one tag it answers and one it must ignore. The checks close in on the
// 3 s from both sides: after two steps and 2.9 s, about 2.94 s in all, the fade must still be on,
// and 0.2 s later it must be off.
TEST_F(CityHelpers, FadesShowForThreeSecondsWhenTheirTagArrives) {
    struct Case {
        // The function wrapper hides the template argument, so zones of both controller classes
        // fit in one table.
        std::function<void(engine::GameObject*&)> make;
        const char* tag;
        bool shows;
    };
    const Case cases[] = {
        {[this](engine::GameObject*& f) { FadeZone<AnimatorController>(engine, f); }, "Enemy",
         true},
        {[this](engine::GameObject*& f) { FadeZone<AnimatorController>(engine, f); }, "Passenger",
         false},
        {[this](engine::GameObject*& f) { FadeZone<AnimatorController1>(engine, f); }, "Passenger",
         true},
        {[this](engine::GameObject*& f) { FadeZone<AnimatorController1>(engine, f); }, "Player",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::GameObject* fade = nullptr;
        c.make(fade);
        engine::GameObject* visitor = Walker(c.tag, {0, 0, 0});
        Step();
        Step();
        // Where shows is false, this and the next check require the fade to stay off, so an
        // ignored tag is watched for the whole time too.
        EXPECT_EQ(fade->activeSelf(), c.shows);
        Seconds(2.9);
        EXPECT_EQ(fade->activeSelf(), c.shows);
        Seconds(0.2);
        EXPECT_FALSE(fade->activeSelf());
        // All visitors stand at the origin. Left in place, the Passenger of the third case would
        // set off the fourth case's AnimatorController1 zone, whose fade is expected to stay off.
        engine.Destroy(visitor);
        engine.Destroy(fade->transform().root());
        Step();
    }
}

TEST_F(CityHelpers, FacingHelpersTurnTowardTheirTarget) {
    engine::GameObject* goal = engine.CreateGameObject("Goal");
    goal->transform().SetPosition({10, 0, 0});
    engine::GameObject* pointer = engine.CreateGameObject("Pointer");
    auto* waypoint = pointer->AddComponent<Waypoint>();
    engine::GameObject* camera = engine.CreateGameObject("Camera");
    camera->transform().SetPosition({0, 0, 10});
    camera->AddComponent<Camerainsidebus>()->target = goal;
    // The target is given once. The second half of the test moves the goal without calling this
    // again, so Waypoint has to keep the target and turn toward it by itself.
    waypoint->lookat(goal);
    Step();
    EXPECT_GT(pointer->transform().forward().x, 0.999f);
    const glm::vec3 toGoal = glm::normalize(glm::vec3(10, 0, -10));
    EXPECT_GT(glm::dot(camera->transform().forward(), toGoal), 0.999f);
    // From the pointer at the origin and from the camera at z = 10 the goal now lies straight
    // along -Z. One step must complete the turn: 0.999 allows less than 3 degrees of error.
    goal->transform().SetPosition({0, 0, -10});  // they follow it
    Step();
    EXPECT_LT(pointer->transform().forward().z, -0.999f);
    EXPECT_LT(camera->transform().forward().z, -0.999f);
}

TEST_F(CityHelpers, CubeFollowChasesItsObject) {
    engine::GameObject* cube = engine.CreateGameObject("Cube");
    cube->transform().SetPosition({0, 0, 30});
    engine::GameObject* chaser = engine.CreateGameObject("Chaser");
    chaser->transform().SetPosition({0, 0, -30});
    chaser->AddComponent<engine::NavMeshAgent>()->speed = 10.0f;
    chaser->AddComponent<CubeFollow>()->cube = cube;
    // At 10 m/s the chaser covers at most 30 m of the 60 m to the cube, so it is still under way
    // when the cube moves.
    Seconds(3.0);
    EXPECT_GT(chaser->transform().position().z, -10.0f);  // 20 m on in 3 s
    cube->transform().SetPosition({30, 0, 0});            // it turns after the cube
    Seconds(4.0);
    EXPECT_LT(glm::distance(chaser->transform().position(), glm::vec3(30, 0, 0)), 2.0f);
}

TEST_F(CityHelpers, PassengerWalksOffWithTheWalkAnimation) {
    engine::GameObject* goal = engine.CreateGameObject("Goal");
    goal->transform().SetPosition({0, 0, 8});
    engine::GameObject* rider = engine.CreateGameObject("Rider");
    // The rider is put together while inactive, so the agent is already disabled and the animator
    // has its controller when PassengerWalk wakes.
    rider->SetActive(false);
    auto* agent = rider->AddComponent<engine::NavMeshAgent>();
    agent->SetEnabled(false);  // riding
    rider->AddComponent<engine::Animator>()->controller = "animators/Passenger.controller.json";
    auto* walk = rider->AddComponent<PassengerWalk>();
    rider->SetActive(true);
    Step();
    ASSERT_TRUE(walk->ani);
    EXPECT_FALSE(walk->ani->GetBool("IsWaking"));
    // No step runs between this call and the next two checks, so the call itself must set the walk
    // flag and enable the agent.
    walk->_Destination(*goal);
    EXPECT_TRUE(walk->ani->GetBool("IsWaking"));
    EXPECT_TRUE(agent->enabled());
    // Ending within 0.5 m of a goal 8 m away means walking at least 7.5 m in 7 s, a little over 1
    // m/s.
    Seconds(7.0);
    EXPECT_LT(glm::distance(rider->transform().position(), glm::vec3(0, 0, 8)), 0.5f);
}
