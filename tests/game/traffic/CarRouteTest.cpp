// Cars drive their routes in a loop, turning their wheels.
#include <algorithm>
#include <cmath>

#include "TrafficWorld.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/gameplay/city/SWSWheelRotation.h"

namespace {

glm::vec2 Ground(glm::vec3 p) {
    return {p.x, p.z};
}

}  // namespace

using CarRoute = TrafficWorld;

TEST_F(CarRoute, FiveWaypointsFromTheFirstLoopBackAfterTheLast) {
    // Out along the road and back: 5 waypoints, the car starts at 0.
    engine::GameObject* route =
        Route({{-5, 0, -40}, {-5, 0, -10}, {-5, 0, 20}, {5, 0, 20}, {5, 0, -20}});
    engine::GameObject* car = Car(*route, 0);
    NavMeshTrafficAI& driver = Driver(car);
    auto* agent = car->GetComponent<engine::NavMeshAgent>();

    Step();
    ASSERT_EQ(driver.waypoints.size(), 5u);
    EXPECT_EQ(driver.nextWayPointIndex, 1);
    EXPECT_LT(glm::distance(Ground(car->transform().position()), glm::vec2(-5, -40)), 0.5f);

    std::vector<int> heading;  // the waypoints it drove to, in order
    int reachedLastAt = -1;
    for (int frame = 0; frame < 3000 && heading.size() < 8; ++frame) {
        const int before = driver.nextWayPointIndex;
        Step();
        if (driver.nextWayPointIndex == before) continue;
        heading.push_back(driver.nextWayPointIndex);
        if (driver.nextWayPointIndex == 5) {
            reachedLastAt = frame;
            // The frame it reaches waypoint 4 it keeps heading there...
            EXPECT_LT(glm::distance(Ground(agent->destination()), glm::vec2(5, -20)), 0.5f);
            Step();
            ++frame;
            // ...and the next frame it heads back to waypoint 0.
            ASSERT_EQ(driver.nextWayPointIndex, 0);
            EXPECT_LT(glm::distance(Ground(agent->destination()), glm::vec2(-5, -40)), 0.5f);
            heading.push_back(0);
        }
    }
    EXPECT_GE(reachedLastAt, 0);
    EXPECT_EQ(heading, (std::vector<int>{2, 3, 4, 5, 0, 1, 2, 3}));
}

TEST_F(CarRoute, SpawnIndexPlacesTheCarAndFacesItsWay) {
    engine::GameObject* route = Route({{-5, 0, -40}, {-5, 0, 0}, {-5, 0, 40}});
    engine::GameObject* car = Car(*route, 1, "car1");
    Step();
    EXPECT_EQ(Driver(car).nextWayPointIndex, 2);
    EXPECT_LT(glm::distance(Ground(car->transform().position()), glm::vec2(-5, 0)), 0.5f);
    EXPECT_GT(car->transform().forward().z, 0.9f);
    Seconds(1.0);
    EXPECT_GT(car->transform().position().z, 2.0f);  // driving on toward waypoint 2
}

TEST_F(CarRoute, WheelsTurnWhileDrivingAndRestWhenHalted) {
    engine::GameObject* route = Route({{-5, 0, -40}, {-5, 0, 40}, {5, 0, 40}});
    engine::GameObject* car = Car(*route, 0);
    const auto wheels = car->GetComponentsInChildren<SWSWheelRotation>();
    ASSERT_EQ(wheels.size(), 4u);
    Step();
    const glm::quat before = wheels[0]->transform().localRotation;
    Seconds(0.2);
    const glm::quat turning = wheels[0]->transform().localRotation;
    EXPECT_LT(std::abs(glm::dot(before, turning)), 0.99f);  // turned ~100 degrees

    Driver(car).Halt();
    Step();
    const glm::quat halted = wheels[0]->transform().localRotation;
    Seconds(0.2);
    EXPECT_GT(std::abs(glm::dot(halted, wheels[0]->transform().localRotation)), 0.9999f);
    for (SWSWheelRotation* wheel : wheels) EXPECT_FALSE(wheel->enabled());
}

// Thirty cars on two loops in both lanes keep driving: none ends stuck in a
// jam of its own making, and every one goes round its waypoints.
TEST_F(CarRoute, ThirtyCarsKeepDriving) {
    // Up one lane and down the other, a waypoint every 20 m; along x and along z.
    std::vector<glm::vec3> alongZ, alongX;
    for (int k = 0; k <= 10; ++k) alongZ.push_back({-5.0f, 0.0f, -100.0f + 20.0f * k});
    for (int k = 0; k <= 10; ++k) alongZ.push_back({5.0f, 0.0f, 100.0f - 20.0f * k});
    for (const glm::vec3& p : alongZ) alongX.push_back({p.z, 0.0f, -p.x});
    engine::GameObject* northSouth = Route(alongZ);
    engine::GameObject* eastWest = Route(alongX);
    std::vector<engine::GameObject*> cars;
    for (int k = 0; k < 15; ++k) {
        const std::string& model = CarBuilder::Models()[k % CarBuilder::Models().size()];
        cars.push_back(Car(*northSouth, (k * 4) % 21, model));
        cars.push_back(Car(*eastWest, (k * 4 + 2) % 21, model));
    }
    Step();
    std::vector<int> passed(cars.size(), 0);
    std::vector<int> last(cars.size());
    for (size_t c = 0; c < cars.size(); ++c) last[c] = Driver(cars[c]).nextWayPointIndex;
    for (int frame = 0; frame < 1000; ++frame) {  // 20 s
        Step();
        for (size_t c = 0; c < cars.size(); ++c)
            if (const int now = Driver(cars[c]).nextWayPointIndex; now != last[c]) {
                ++passed[c];
                last[c] = now;
            }
    }
    for (size_t c = 0; c < cars.size(); ++c) {
        EXPECT_TRUE(cars[c]->activeSelf()) << c;
        EXPECT_GE(passed[c], 2) << "car " << c << " barely moved";
    }
    EXPECT_FALSE(NavMeshTrafficAI::isStopedByCharacter);
}
