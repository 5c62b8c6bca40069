// The bus line: the stop sequence's timed switches, the passenger walking
// off, and a stop index that never passes the last stop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TrafficWorld.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/city/BusBuilder.h"
#include "game/gameplay/city/busparking.h"

using BusStop = TrafficWorld;

TEST_F(BusStop, StopSequenceSwitchesOnTime) {
    engine::LogCapture log;
    engine::GameObject* line =
        BusBuilder::Build(engine, {{5, 0, 0}, {-5, 0, 0}},
                          {{5, 0, -40}, {5, 0, 60}, {-5, 0, 60}, {-5, 0, -40}}, nullptr);
    engine::GameObject* bus = line->transform().Find("Bus");
    ASSERT_NE(bus, nullptr);
    auto* stop = bus->GetComponent<busparking>();
    ASSERT_NE(stop, nullptr);
    ASSERT_EQ(stop->points.size(), 2u);
    ASSERT_TRUE(stop->door && stop->door1 && stop->fade && stop->panel && stop->people);
    EXPECT_TRUE(stop->door->activeSelf());
    EXPECT_FALSE(stop->door1->activeSelf());
    EXPECT_FALSE(stop->fade->activeSelf());
    EXPECT_FALSE(stop->panel->activeSelf());
    engine::GameObject* passenger = &stop->people->gameObject();
    EXPECT_TRUE(passenger->activeSelf());

    // Drive until the bus pulls in at the first stop.
    double arrived = -1.0;
    for (int frame = 0; frame < 1500 && arrived < 0.0; ++frame) {
        Step();
        if (log.HasLine("hi0")) arrived = Now();
    }
    ASSERT_GE(arrived, 0.0) << "the bus never reached its first stop";
    EXPECT_TRUE(log.HasLine("value of areayBusStop0"));
    EXPECT_EQ(stop->i, 1);
    // The pointer turns toward the next stop.
    Step();
    ASSERT_TRUE(stop->targetpoints);
    EXPECT_EQ(stop->targetpoints->target.get(), stop->points[1].get());

    // When each switch happens, in seconds after the stop was entered.
    struct Switch {
        const char* what;
        std::function<bool()> happened;
        double expected;
        std::optional<double> at;
    };
    auto* walk = passenger->GetComponent<engine::NavMeshAgent>();
    auto* animator = passenger->GetComponent<engine::Animator>();
    bool fadeWasOn = false;
    std::vector<Switch> switches = {
        {"fade on", [&] { return stop->fade->activeSelf(); }, 1.0, {}},
        {"door off", [&] { return !stop->door->activeSelf(); }, 1.0, {}},
        {"passenger walks", [&] { return walk->enabled() && walk->hasPath(); }, 2.0, {}},
        {"door1 on", [&] { return stop->door1->activeSelf(); }, 2.0, {}},
        {"panel on", [&] { return stop->panel->activeSelf(); }, 2.0, {}},
        {"passenger off", [&] { return !passenger->activeSelf(); }, 4.0, {}},
        {"fade off", [&] { return fadeWasOn && !stop->fade->activeSelf(); }, 5.0, {}},
    };
    bool walking = false;
    while (Now() - arrived < 5.6) {
        Step();
        fadeWasOn = fadeWasOn || stop->fade->activeSelf();
        if (!walking && walk->enabled()) walking = animator->GetBool("IsWaking");
        for (Switch& s : switches)
            if (!s.at && s.happened()) s.at = Now() - arrived;
    }
    for (const Switch& s : switches) {
        ASSERT_TRUE(s.at.has_value()) << s.what << " never happened";
        // The stay-started routines begin one physics step after the enter.
        EXPECT_NEAR(*s.at, s.expected, 0.05) << s.what;
    }
    EXPECT_TRUE(walking);
    // The bus waited at the stop for all that, and drives on afterwards.
    Seconds(1.0);
    const float z = bus->transform().position().z;
    Seconds(1.0);
    EXPECT_GT(std::abs(bus->transform().position().z - z), 1.0f);
}

// A bus passing more stops than its list holds keeps pointing at the last.
TEST_F(BusStop, IndexNeverPassesTheLastStop) {
    engine::LogCapture log;
    engine::GameObject* bus = engine.CreateGameObject("Bus");
    bus->SetActive(false);  // busparking finds its pointer's Waypoint when it wakes
    auto* body = bus->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* zone = bus->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {3, 3, 3};
    zone->center = {0, 1.5f, 0};
    engine::GameObject* pointer = engine.CreateGameObject("Pointer");
    pointer->AddComponent<Waypoint>();
    auto* stop = bus->AddComponent<busparking>();
    stop->otherobj = pointer;
    for (const char* name : {"First", "Last"}) {
        engine::GameObject* point = engine.CreateGameObject(name);
        point->transform().SetPosition({0, 0, 50});
        stop->points.emplace_back(point);
    }
    bus->SetActive(true);

    // Three stop markers pass through the bus's trigger, one after the other.
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* marker = engine.CreateGameObject("Marker");
        marker->SetTag(std::string(GameTags::Target));
        marker->transform().SetPosition({0, 0, 0});
        auto* collider = marker->AddComponent<engine::BoxCollider>();
        collider->isTrigger = true;
        Seconds(0.1);
        marker->SetActive(false);
        Seconds(0.1);
    }
    EXPECT_EQ(stop->i, 1);
    std::vector<std::string> arrivals;
    for (const engine::LogLine& line : log.lines())
        if (line.text.rfind("hi", 0) == 0) arrivals.push_back(line.text);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"hi0", "hi1", "hi1"}));
    EXPECT_TRUE(log.HasLine("value of areayFirst"));
    EXPECT_EQ(log.Count("value of areayLast"), 2);
    EXPECT_EQ(pointer->GetComponent<Waypoint>()->target.get(), stop->points[1].get());
}
