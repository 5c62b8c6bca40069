// Traffic in the game's own level scene: a car spawned from a level entry
// stops in front of the real hero and drives on once the hero walks away.
#include <nlohmann/json.hpp>

#include "../hero/HeroLevel.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/city/NavMeshTrafficAI.h"

class HeroTraffic : public HeroLevel {
protected:
    HeroTraffic() {
        NavMeshTrafficAI::isStopedByCharacter = false;
        engine::NavGridSettings grid;
        grid.groundMin = {-200.0f, -200.0f};
        grid.groundMax = {200.0f, 200.0f};
        engine::InstallNavigation(engine, grid);
    }
    ~HeroTraffic() override { NavMeshTrafficAI::isStopedByCharacter = false; }
};

TEST_F(HeroTraffic, CarStopsForTheHeroAndDrivesOnWhenTheHeroWalksAway) {
    // A lane across the plaza, through where the hero stands, the car coming from its left.
    const glm::vec3 hero = HeroPosition();
    nlohmann::json entry = {
        {"kind", "traffic"},
        {"route", {{hero.x - 30, hero.z}, {hero.x + 30, hero.z}, {hero.x + 30, hero.z + 8}}},
        {"cars", {{{"spawnIndex", 0}, {"model", "car1"}}}}};
    engine::GameObject* traffic =
        LevelSpawners::Spawn(engine, LevelEntry(entry, "Level1.json: things[0]"), nullptr);
    ASSERT_NE(traffic, nullptr);
    NavMeshTrafficAI* car = traffic->GetComponentInChildren<NavMeshTrafficAI>();
    ASSERT_NE(car, nullptr);

    Seconds(6.0);
    EXPECT_TRUE(car->halted());
    EXPECT_TRUE(NavMeshTrafficAI::isStopedByCharacter);
    const float gap = HeroPosition().x - car->transform().position().x;
    EXPECT_GT(gap, 2.5f);  // it stopped short of the hero
    EXPECT_LT(gap, 5.5f);

    Hold(engine::ui::Key::W, true);  // walk out of the lane
    Seconds(1.5);
    Hold(engine::ui::Key::W, false);
    Seconds(0.5);
    EXPECT_FALSE(car->halted());
    EXPECT_FALSE(NavMeshTrafficAI::isStopedByCharacter);
    const float from = car->transform().position().x;
    Seconds(1.0);
    EXPECT_GT(car->transform().position().x, from + 3.0f);
}
