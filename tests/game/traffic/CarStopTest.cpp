// Cars stop for the hero, queue behind a held car, and drive on when what
// stopped them leaves their trigger.
#include <vector>

#include "TrafficWorld.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace {

/// Notes, as each exit from the car's trigger is handled, whether the car drives.
class ExitProbe final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ExitProbe)
public:
    struct Exit {
        std::string tag;
        bool driving;
        bool flag;
    };
    std::vector<Exit> exits;
    void OnTriggerExit(engine::Collider& other) override {
        exits.push_back({other.gameObject().tag(),
                         gameObject().GetComponent<engine::NavMeshAgent>()->enabled(),
                         NavMeshTrafficAI::isStopedByCharacter});
    }
};

}  // namespace

class CarStop : public TrafficWorld {
protected:
    // A straight lane north; the front car starts 25 m ahead of the one behind.
    CarStop() {
        route = Route({{-5, 0, -60}, {-5, 0, -35}, {-5, 0, 100}, {-5, 0, 110}});
        behind = Car(*route, 0, "car0");
        front = Car(*route, 1, "taxi");
    }

    glm::vec3 Ahead(engine::GameObject* car, float metres) const {
        return car->transform().position() + glm::vec3(0, 0, metres);
    }

    engine::GameObject* route;
    engine::GameObject* behind;
    engine::GameObject* front;
};

TEST_F(CarStop, HeroHoldsOneCarTheQueueStopsAndRestartsWhenTheHeroLeaves) {
    Step();
    engine::GameObject* hero = Walker(GameTags::Player, Ahead(front, 3.5f));
    Seconds(0.1);
    EXPECT_TRUE(Driver(front).halted());
    EXPECT_TRUE(NavMeshTrafficAI::isStopedByCharacter);
    const float heldAt = front->transform().position().z;

    // The car behind drives up until it touches the held car, and stops there.
    Seconds(4.0);
    EXPECT_TRUE(Driver(behind).halted());
    const float gap = front->transform().position().z - behind->transform().position().z;
    EXPECT_GT(gap, 4.0f);  // not on top of it
    EXPECT_LT(gap, 8.0f);  // right behind it
    EXPECT_NEAR(front->transform().position().z, heldAt, 0.2f);

    // The hero steps out: the held car drives on and the flag is down for every car.
    hero->transform().SetPosition({40, 0, -100});
    Seconds(0.06);
    EXPECT_FALSE(Driver(front).halted());
    EXPECT_FALSE(NavMeshTrafficAI::isStopedByCharacter);
    EXPECT_TRUE(Driver(behind).halted());  // the car ahead is still in its trigger

    // Once the car ahead has pulled out of its trigger, the car behind drives on too.
    Seconds(2.0);
    EXPECT_FALSE(Driver(behind).halted());
    const float from = behind->transform().position().z;
    Seconds(1.0);
    EXPECT_GT(behind->transform().position().z, from + 3.0f);
}

TEST_F(CarStop, CarsTouchingDoNotStopWhileNoCarIsHeld) {
    // The one behind is faster: it catches up, but with the flag down it never stops.
    Step();
    behind->GetComponent<engine::NavMeshAgent>()->speed = 20.0f;
    bool everHalted = false;
    for (int frame = 0; frame < 250; ++frame) {
        Step();
        everHalted = everHalted || Driver(behind).halted() || Driver(front).halted();
    }
    EXPECT_FALSE(everHalted);
    EXPECT_FALSE(NavMeshTrafficAI::isStopedByCharacter);
}

TEST_F(CarStop, AnEnemyLeavingRestartsTheCarWhileTheHeroStaysInFront) {
    Step();
    auto* probe = front->AddComponent<ExitProbe>();
    Walker(GameTags::Player, Ahead(front, 3.5f));
    engine::GameObject* enemy = Walker(GameTags::Enemy, Ahead(front, 1.0f) + glm::vec3(0.9f, 0, 0));
    Seconds(0.2);
    ASSERT_TRUE(Driver(front).halted());
    ASSERT_TRUE(probe->exits.empty());

    enemy->transform().SetPosition({60, 0, -100});
    Seconds(0.04);
    ASSERT_EQ(probe->exits.size(), 1u);
    EXPECT_EQ(probe->exits[0].tag, "Enemy");
    EXPECT_TRUE(probe->exits[0].driving);  // restarted by the enemy's exit
    EXPECT_FALSE(probe->exits[0].flag);
    // The hero still stands there: the next step holds the car again.
    Seconds(0.04);
    EXPECT_TRUE(Driver(front).halted());
    EXPECT_TRUE(NavMeshTrafficAI::isStopedByCharacter);
}

TEST_F(CarStop, OtherTagsLeavingChangeNothing) {
    Step();
    Walker(GameTags::Player, Ahead(front, 3.5f));
    engine::GameObject* stranger = Walker("Passenger", Ahead(front, 1.0f) + glm::vec3(0.9f, 0, 0));
    Seconds(0.2);
    ASSERT_TRUE(Driver(front).halted());
    auto* probe = front->AddComponent<ExitProbe>();
    stranger->transform().SetPosition({60, 0, -100});
    Seconds(0.04);
    ASSERT_EQ(probe->exits.size(), 1u);
    EXPECT_FALSE(probe->exits[0].driving);
    EXPECT_TRUE(probe->exits[0].flag);
}
