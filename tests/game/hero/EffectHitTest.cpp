// The special attacks' effects kill the enemies they hit: the enemy-kill rule
// of each effect kind, and the fire button's beam hitting an enemy in a level.
#include <gtest/gtest.h>

#include "HeroLevel.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/hero/EnemyMagicHit.h"

namespace {

/// Stands in for an enemy: counts MagicDeath calls.
class EnemyProbe final : public engine::Component {
    ENGINE_COMPONENT(EnemyProbe)

public:
    int deaths = 0;
    void MagicDeath() { ++deaths; }
    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        static const engine::MethodTable<EnemyProbe> table = {
            {"MagicDeath", &EnemyProbe::MagicDeath}};
        return table.Call(*this, method, argument);
    }
};

}  // namespace

struct HitCase {
    const char* name;
    bool rangedRule;  // the model-swapping blast's rule; otherwise the ray's and projectile's
    const char* parentName;
    const char* parentTag;
    bool enemyComponent;
    int ahanLines;  // "Ahan <parent>" logged
    int deaths;
};

class EffectHit : public HeroLevel, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EffectHit, KillsOnlyTheEnemyTheRuleNames) {
    const HitCase& c = GetParam();
    engine::GameObject* parent = engine.CreateGameObject(c.parentName);
    parent->SetTag(c.parentTag);
    EnemyProbe* enemy = c.enemyComponent ? parent->AddComponent<EnemyProbe>() : nullptr;
    engine::GameObject* body = engine.CreateGameObject("Body", parent);
    auto* collider = body->AddComponent<engine::BoxCollider>();

    engine::LogCapture log;
    if (c.rangedRule)
        EnemyMagicHit::ByRangedName(*collider);
    else
        EnemyMagicHit::ByEnemyTag(*collider);
    int lines = 0;
    for (const auto& line : log.lines())
        if (line.text == std::string("Ahan ") + c.parentName) ++lines;
    EXPECT_EQ(lines, c.ahanLines);
    if (enemy) {
        EXPECT_EQ(enemy->deaths, c.deaths);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EffectHit,
    ::testing::Values(HitCase{"RayKillsTaggedEnemy", false, "Brawler", "Enemy", true, 1, 1},
                      HitCase{"RayIgnoresUntagged", false, "Brawler", "Untagged", true, 0, 0},
                      HitCase{"RayTaggedWithoutEnemyOnlyLogs", false, "Crate", "Enemy", false, 1,
                              0},
                      HitCase{"BlastLogsAnyParent", true, "Lamp", "Untagged", true, 1, 0},
                      HitCase{"BlastKillsEnemyRanged", true, "EnemyRanged", "Enemy", true, 2, 1},
                      HitCase{"BlastIgnoresOtherEnemies", true, "Brawler", "Enemy", true, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroLevel, TheFireButtonsBeamKillsTheEnemyAhead) {
    engine::GameObject* enemy = engine.CreateGameObject("Brawler");
    enemy->SetTag("Enemy");
    auto* probe = enemy->AddComponent<EnemyProbe>();
    engine::GameObject* body = engine.CreateGameObject("Body", enemy);
    body->transform().SetPosition(HeroPosition() + glm::vec3(0.0f, 1.6f, 8.0f));
    body->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f, 2.0f, 1.0f);
    hud->OnFire();
    Seconds(0.4);
    EXPECT_EQ(probe->deaths, 0);  // the beam shows half a second after the press
    Seconds(0.3);
    EXPECT_EQ(probe->deaths, 1);
    Seconds(0.5);
    EXPECT_EQ(probe->deaths, 1);  // a target under the beam is hit once
}
