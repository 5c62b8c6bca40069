// Brutes in a real level scene with the game's hero: the hero's punch clip
// hurts a brute once per punch, and a brute in reach smashes the hero through
// its punch clip, five at each blow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../hero/HeroLevel.h"
#include "engine/physics/Collider.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"

class BruteInLevel : public HeroLevel {
protected:
    /// A brute `ahead` metres in front of the hero, facing it, that sees `zone` metres.
    HulkEnemyScript* BruteAhead(float ahead, float zone = 14.0f) {
        const glm::vec3 at = HeroPosition() + controller->transform().forward() * ahead;
        entry_ = {{"kind", "brute"}, {"at", {at.x, at.z}}, {"yaw", 180}, {"zone", zone}};
        engine::GameObject* brute =
            LevelSpawners::Spawn(engine, LevelEntry(entry_, "Level1.json: things[0]"), nullptr);
        return brute ? brute->GetComponent<HulkEnemyScript>() : nullptr;
    }

private:
    nlohmann::json entry_;
};

TEST_F(BruteInLevel, EachPunchOfTheHeroTakesTenFromABruteInFront) {
    // In the hero's reach; it sees only 1 m, so it neither walks up nor strikes back.
    HulkEnemyScript* brute = BruteAhead(2.5f, 1.0f);
    ASSERT_NE(brute, nullptr);
    Seconds(0.2);
    for (int punch = 1; punch <= 3; ++punch) {
        player->Punch();
        Seconds(0.8);
        EXPECT_FLOAT_EQ(brute->EnemyHealth, 200.0f - 10.0f * punch) << "punch " << punch;
    }
    EXPECT_EQ(player->currentHealth, 100);
}

TEST_F(BruteInLevel, ABruteInReachSmashesTheHeroFiveAtEachBlow) {
    HulkEnemyScript* brute = BruteAhead(2.0f);
    ASSERT_NE(brute, nullptr);
    engine::Collider* box = brute->Punch->GetComponent<engine::Collider>();
    int blows = 0;
    bool wasOpen = false;
    for (int i = 0; i < 150; ++i) {
        Step();
        blows += box->enabled() && !wasOpen ? 1 : 0;
        wasOpen = box->enabled();
    }
    EXPECT_GE(blows, 2);
    EXPECT_EQ(player->currentHealth, 100 - 5 * blows);
    EXPECT_FALSE(brute->death);
}
