/*
 * Runs the navigation component inside a real Engine, so that the path goes from SetDestination
 * through the engine's frames to the transform of the game object. The fixture installs the ring
 * road block and puts a car on its road; the tests then give it destinations, advance time and
 * read the object's position back. Navigation works on the x and z axes, and the object keeps its
 * own height throughout. The last two tests build their own engine, because they need a missing
 * world or a different layout.
 */
#include <gtest/gtest.h>

#include "Layouts.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Starts the car at (5, 5), in the middle of the 10 m wide road at a corner of the block, 0.4 m
// above the ground so that a lost height would be noticed. The car and its agent are created
// through the engine, and nothing here deletes them.
class AgentInALevel : public ::testing::Test {
protected:
    AgentInALevel() {
        InstallNavigation(engine, test::RingRoadBlock());
        car = engine.CreateGameObject("Car");
        car->transform().SetPosition({5, 0.4f, 5});
        agent = car->AddComponent<NavMeshAgent>();
        agent->speed = 10.0f;
        agent->acceleration = 20.0f;
        // Areas are given by name and may be set after the component has been added.
        agent->areas = {"Road"};
    }
    void Seconds(double seconds) { engine.Advance(seconds, kFrame); }
    // Drops the height: the y of the result is the world's z.
    glm::vec2 Ground() const {
        const glm::vec3 at = car->transform().position();
        return {at.x, at.z};
    }

    Engine engine;
    GameObject* car;
    NavMeshAgent* agent;
};

TEST_F(AgentInALevel, DrivesItsObjectToTheDestinationOnTheRoadKeepingItsHeight) {
    ASSERT_TRUE(agent->SetDestination({55, 3, 55}));
    EXPECT_TRUE(agent->hasPath());
    // The search is finished when SetDestination returns, so the path can be read without running
    // a frame.
    EXPECT_FALSE(agent->pathPending());
    // The shortest way on the road bends round the pavement corner at (50, 10): two legs of about
    // 45.3 m, 90.6 m together.
    EXPECT_GT(agent->remainingDistance(), 90.0f);
    const std::vector<glm::vec3> corners = agent->pathCorners();
    ASSERT_GE(corners.size(), 3u);  // round the block
    EXPECT_EQ(corners.front(), glm::vec3(5, 0.4f, 5));
    // The height of 3 in the request is ignored; corners and destination take the object's own
    // 0.4.
    EXPECT_EQ(corners.back(), glm::vec3(55, 0.4f, 55));
    const NavGrid& grid = engine.Service<NavigationWorld>()->grid();
    int offRoad = 0;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        // Runs single frames instead of calling Seconds, so that leaving the road is noticed in
        // any frame.
        engine.RunFrame(kFrame);
        offRoad += grid.AreaAt(grid.CellOf(Ground())) != 1;
    }
    EXPECT_EQ(offRoad, 0);
    EXPECT_LT(glm::length(Ground() - glm::vec2(55, 55)), 0.05f);
    EXPECT_FLOAT_EQ(car->transform().position().y, 0.4f);
    EXPECT_LT(agent->remainingDistance(), 0.05f);
    EXPECT_EQ(agent->destination(), glm::vec3(55, 0.4f, 55));
}

TEST_F(AgentInALevel, TurnsItsObjectToFaceTheWayItDrives) {
    // At this rate the quarter turn from +Z to +X takes 0.125 s, so it is over well before the
    // check after one second.
    agent->angularSpeed = 720.0f;
    agent->SetDestination({55, 0, 5});  // along +X
    Seconds(1.0);
    const glm::vec3 forward = car->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
    // With 20 m/s² the top speed of 10 m/s is reached after 0.5 s, and the goal is still over 40 m
    // away.
    EXPECT_GT(glm::length(agent->velocity()), 5.0f);
    EXPECT_FLOAT_EQ(agent->velocity().y, 0.0f);
}

TEST_F(AgentInALevel, DisablingStopsItAtOnceAndForgetsThePath) {
    agent->SetDestination({55, 0, 5});
    Seconds(1.0);
    agent->SetEnabled(false);
    // No frame has run since the component was disabled, so the path must be dropped by the call
    // itself.
    EXPECT_FALSE(agent->hasPath());
    const glm::vec2 stoppedAt = Ground();
    Seconds(1.0);
    EXPECT_EQ(Ground(), stoppedAt);

    LogCapture log;
    EXPECT_FALSE(agent->SetDestination({55, 0, 5}));
    EXPECT_FALSE(agent->SetDestination({55, 0, 5}));
    // Two refused calls leave a single message, so a game that retries each frame does not flood
    // the log.
    EXPECT_EQ(log.Count("SetDestination on the disabled or inactive NavMeshAgent of \"Car\""), 1);

    agent->SetEnabled(true);  // driving on needs a new destination
    // Half a second with the component enabled again shows that the old path does not come back by
    // itself.
    Seconds(0.5);
    EXPECT_EQ(Ground(), stoppedAt);
    ASSERT_TRUE(agent->SetDestination({55, 0, 5}));
    Seconds(6.0);
    EXPECT_LT(glm::length(Ground() - glm::vec2(55, 5)), 0.05f);
}

TEST_F(AgentInALevel, FollowsFromWhereverTheGamePutsItsObject) {
    agent->SetDestination({55, 0, 5});
    Seconds(0.5);
    car->transform().SetPosition({5, 0.4f, 55});  // placed at another waypoint
    ASSERT_TRUE(agent->SetDestination({55, 0, 55}));
    // From (5, 55) it is a straight 50 m along the road. A path planned from where the car had
    // driven to, near (7.5, 5), would be about 88 m long.
    EXPECT_NEAR(agent->remainingDistance(), 50.0f, 0.5f);
    Seconds(7.0);
    EXPECT_LT(glm::length(Ground() - glm::vec2(55, 55)), 0.05f);
}

TEST_F(AgentInALevel, AgentsOfOneWorldKeepApart) {
    GameObject* other = engine.CreateGameObject("Oncoming");
    other->transform().SetPosition({55, 0, 5.05f});
    NavMeshAgent* oncoming = other->AddComponent<NavMeshAgent>();
    oncoming->speed = 10.0f;
    oncoming->acceleration = 20.0f;
    agent->SetDestination({55, 0, 5});
    oncoming->SetDestination({5, 0, 5});
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        engine.RunFrame(kFrame);
        const glm::vec3 a = car->transform().position(), b = other->transform().position();
        // The two objects are at different heights, 0.4 and 0, so the distance is taken on the
        // ground plane; otherwise the height would add to it.
        closest = std::min(closest, glm::length(glm::vec2(a.x - b.x, a.z - b.z)));
    }
    EXPECT_GT(closest, 0.8f);
    EXPECT_EQ(engine.Service<NavigationWorld>()->agents().size(), 2u);
    engine.Destroy(other);
    // The count is read after a full frame, by which time the destroyed object's agent must have
    // left the world.
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.Service<NavigationWorld>()->agents().size(), 1u);
}

TEST_F(AgentInALevel, WarpPlacesTheObjectAndForgetsThePath) {
    agent->SetDestination({55, 0, 5});
    Seconds(0.5);
    agent->Warp({5, 9, 30});
    // x and z come from the call, but the height of 9 is ignored.
    EXPECT_EQ(car->transform().position(), glm::vec3(5, 0.4f, 30));
    EXPECT_FALSE(agent->hasPath());
    Seconds(0.5);
    EXPECT_EQ(Ground(), glm::vec2(5, 30));
}

TEST(NavMeshAgentSetup, MissingWorldsAndUnknownAreasAreLoggedOnce) {
    Engine engine;
    LogCapture log;
    NavMeshAgent* lost = engine.CreateGameObject("Lost")->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(lost->SetDestination({1, 0, 1}));
    // The frame gives the component another chance to report the missing world; the count below
    // must still be 1.
    engine.RunFrame(kFrame);
    EXPECT_EQ(log.Count("NavMeshAgent on \"Lost\": no NavigationWorld"), 1);

    InstallNavigation(engine, test::RingRoadBlock());
    NavMeshAgent* boat = engine.CreateGameObject("Boat")->AddComponent<NavMeshAgent>();
    // The layout has no area of this name, so the mask is empty and both calls below fail, with
    // one message between them.
    boat->areas = {"Water"};
    EXPECT_FALSE(boat->SetDestination({1, 0, 1}));  // no cell of its areas anywhere
    boat->SetDestination({1, 0, 1});
    EXPECT_EQ(log.Count("NavMeshAgent on \"Boat\": no area \"Water\""), 1);
    EXPECT_TRUE(lost->SetDestination({1, 0, 1}));  // joins the world once there is one
}

TEST(NavMeshAgentSetup, AnInstantiatedCopyKeepsTheSettingsNotThePath) {
    Engine engine;
    InstallNavigation(engine, test::OneBuilding());
    GameObject* walker = engine.CreateGameObject("Walker");
    walker->transform().SetPosition({5, 0, 5});
    NavMeshAgent* original = walker->AddComponent<NavMeshAgent>();
    original->speed = 2.0f;
    original->areas = {"Walkable"};
    // The original needs a path at the moment of copying, or the check that the copy has none
    // would prove nothing.
    original->SetDestination({35, 0, 5});
    NavMeshAgent* copy = engine.Instantiate(*walker)->GetComponent<NavMeshAgent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->speed, 2.0f);
    EXPECT_EQ(copy->areas, std::vector<std::string>{"Walkable"});
    EXPECT_FALSE(copy->hasPath());
    // The copy has joined the world as an agent of its own beside the original.
    EXPECT_EQ(engine.Service<NavigationWorld>()->agents().size(), 2u);
}

}  // namespace
}  // namespace engine
