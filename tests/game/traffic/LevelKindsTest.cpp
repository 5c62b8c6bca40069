// The level kinds "traffic" and "bus": what a good entry builds, and the
// place and reason a bad one names.
#include <nlohmann/json.hpp>

#include "TrafficWorld.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/city/BusBuilder.h"
#include "game/gameplay/city/TrafficComponents.h"
#include "game/gameplay/city/busparking.h"
#include "game/gameplay/enemies/ForceImpact.h"

// Builds traffic and bus lines from JSON text and checks the objects that result, the messages for
// bad entries, and a car whose traffic is switched on late. Each test passes a literal to Spawn,
// which parses it and hands it to LevelSpawners under a fixed place name, the one the error test
// looks for. Error takes the same path but turns a LevelError into its text. Components are
// registered in the constructor, before any test body spawns something.
class LevelKinds : public TrafficWorld {
protected:
    LevelKinds() { RegisterTrafficComponents(); }

    engine::GameObject* Spawn(const char* text) {
        // The parsed document lives in the fixture and so outlasts this call, but the next Spawn
        // overwrites it.
        json = nlohmann::json::parse(text);
        return LevelSpawners::Spawn(engine, LevelEntry(json, "Level3.json: things[2]"), nullptr);
    }
    std::string Error(const char* text) {
        try {
            Spawn(text);
        } catch (const LevelError& error) {
            // Only a LevelError becomes text. Malformed JSON makes the parser throw its own
            // exception type, which passes through and fails the test instead of looking like a
            // rejected entry.
            return error.what();
        }
        // This text contains none of the expected fragments, so an entry that is wrongly accepted
        // fails the comparison.
        return "(no error)";
    }

    nlohmann::json json;
};

TEST_F(LevelKinds, TrafficBuildsItsRouteAndCars) {
    engine::GameObject* root = Spawn(R"({"kind": "traffic",
        "route": [[5, -60], [5, 60], [-5, 60], [-5, -60]],
        "cars": [{"spawnIndex": 0, "model": "taxi"}, {"spawnIndex": 2, "model": "car2"}, {}],
        "speed": 12})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Traffic");
    std::vector<NavMeshTrafficAI*> cars = root->GetComponentsInChildren<NavMeshTrafficAI>();
    ASSERT_EQ(cars.size(), 3u);
    // The third car is an empty object and shows the defaults: model taxi and spawn index 0.
    const std::vector<std::string> names = {"Taxi", "Car2", "Taxi"};
    const std::vector<int> spawns = {0, 2, 0};
    for (size_t k = 0; k < cars.size(); ++k) {
        engine::GameObject& car = cars[k]->gameObject();
        EXPECT_EQ(car.name, names[k]);
        EXPECT_TRUE(car.CompareTag("Traffic"));
        EXPECT_EQ(cars[k]->spawnIndex, spawns[k]);
        EXPECT_NE(car.GetComponent<ForceImpact>(), nullptr);
        // The speed is written once for the whole entry and must reach each car's agent.
        EXPECT_FLOAT_EQ(car.GetComponent<engine::NavMeshAgent>()->speed, 12.0f);
        // The model's paint is the piece that shows the damage.
        ASSERT_NE(car.GetComponent<ForceImpact>()->mat.get(), nullptr);
        EXPECT_NE(car.GetComponent<ForceImpact>()->mat->GetComponent<engine::MeshRenderer>(),
                  nullptr);
    }
    // The route is read after a step. Car 1 spawned at waypoint 2, so it heads for 3, the last of
    // the four.
    Step();
    EXPECT_EQ(cars[1]->waypoints.size(), 4u);
    EXPECT_EQ(cars[1]->nextWayPointIndex, 3);
    EXPECT_EQ(cars[1]->gameObject().GetComponent<engine::NavMeshAgent>()->areas,
              std::vector<std::string>{"Road"});
}

TEST_F(LevelKinds, BusBuildsItsLine) {
    engine::GameObject* root = Spawn(R"({"kind": "bus", "stops": [[5, 0], [-5, 20]],
        "route": [[5, -40], [5, 40], [-5, 40], [-5, -40]]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "BusLine");
    auto* stop = root->GetComponentInChildren<busparking>();
    ASSERT_NE(stop, nullptr);
    ASSERT_EQ(stop->points.size(), 2u);
    // The markers in BusStopTest carry the same tag to make busparking count an arrival.
    for (const auto& point : stop->points) EXPECT_TRUE(point->CompareTag("Target"));
    EXPECT_TRUE(stop->Passenger && stop->people && stop->targetpoints && stop->target);
    // The first route leg runs from z = -40 to 40, so the bus faces +Z at the first stop and its
    // right is +X. The goal's x is therefore the stop's 5 plus the offset.
    EXPECT_TRUE(stop->people->gameObject().CompareTag("Passenger"));
    // The passenger walks to the pavement on the bus's right at the first stop.
    EXPECT_NEAR(stop->target->transform().position().x, 5.0f + BusBuilder::kPassengerGoalOffset,
                0.01f);
}

TEST_F(LevelKinds, BadEntriesNameThePlaceAndTheReason) {
    struct Case {
        const char* entry;
        const char* says;
    };
    // The last waypoint is not a valid spawn index: a route of three points allows 0..1 and a
    // route of two only 0..0. Positions in the messages count from zero, so the tank, second in
    // its list, is reported as cars[1]. Leaving out "cars" altogether gives the message for too
    // few cars.
    const Case cases[] = {
        {R"({"kind": "traffic", "route": [[0, 0]], "cars": [{}]})", "\"route\" needs at least 2"},
        {R"({"kind": "traffic", "route": [[0, 0], [0, 50]]})", "\"cars\" needs at least one"},
        {R"({"kind": "traffic", "route": [[0, 0], [0, 50], [0, 90]], "cars": [{"spawnIndex": 2}]})",
         "cars[0]: \"spawnIndex\" 2 is not in 0..1"},
        {R"({"kind": "traffic", "route": [[0, 0], [0, 50]], "cars": [{"spawnIndex": -1}]})",
         "\"spawnIndex\" -1 is not in 0..0"},
        {R"({"kind": "traffic", "route": [[0, 0], [0, 50]], "cars": [{}, {"model": "tank"}]})",
         "cars[1]: \"model\" \"tank\" is none of \"taxi\", \"car0\", \"car1\", \"car2\""},
        {R"({"kind": "traffic", "route": [[0, 0], [0, 50]], "cars": [{}], "speed": 0})",
         "\"speed\" must be above 0"},
        {R"({"kind": "bus", "stops": [], "route": [[0, 0], [0, 50]]})",
         "\"stops\" needs at least 1"},
        {R"({"kind": "bus", "stops": [[0, 10]], "route": [[0, 0]]})", "\"route\" needs at least 2"},
    };
    for (const Case& c : cases) {
        const std::string error = Error(c.entry);
        // The place and the reason are searched for separately, so the wording between them may
        // change without breaking the test.
        EXPECT_NE(error.find("Level3.json: things[2]"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Nothing was built by the bad entries.
    EXPECT_EQ(engine.FindObjectOfType<NavMeshTrafficAI>(), nullptr);
}

// Mission waves are spawned, switched off at once and switched on later.
TEST_F(LevelKinds, TrafficSwitchedOffAtOnceDrivesAndStopsOnceSwitchedOn) {
    engine::GameObject* root = Spawn(R"({"kind": "traffic",
        "route": [[5, -60], [5, 60], [-5, 60]], "cars": [{"model": "car0"}]})");
    // No step has run yet, so the cars are switched off before their first frame and stay off for
    // the second that follows.
    root->SetActive(false);
    Seconds(1.0);
    // The argument makes the search include inactive objects, which is needed while the root is
    // still off.
    NavMeshTrafficAI* car = root->GetComponentInChildren<NavMeshTrafficAI>(true);
    ASSERT_NE(car, nullptr);
    root->SetActive(true);
    Seconds(1.0);
    // The route starts at z = -60, so the car must have covered more than 2 m since it was
    // switched on.
    EXPECT_GT(car->transform().position().z, -58.0f);  // on its way
    // The first leg runs toward +Z, so the hero stands 6 m ahead in the car's path. Stopping for
    // him shows that the car's trigger also works after the late start.
    Walker(GameTags::Player, car->transform().position() + glm::vec3(0, 0, 6));
    Seconds(1.0);
    EXPECT_TRUE(car->halted());
}
