// A brute's punch box closes however its punch ends: the clip's own closing
// event, a hit taken mid-punch, death, the brute switched off. Left open, the
// box goes on touching the hero, so the brute's next punch costs the hero
// nothing, and it strikes the hero again when the brute is switched back on.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "EnemyLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"

class BruteStrikeCut;

namespace {

struct BruteCutCase {
    const char* name;
    std::function<void(BruteStrikeCut&)> cut;  // what ends the punch while its box is open
    bool punchesOn;                            // the brute is still fighting afterwards
};

void PrintTo(const BruteCutCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

class BruteStrikeCut : public EnemyLevel, public ::testing::WithParamInterface<BruteCutCase> {
public:
    /// A brute `ahead` metres in front of the hero, facing it, in reach of it.
    void BruteAhead(float ahead) {
        const glm::vec3 at = HeroPosition() + controller->transform().forward() * ahead;
        entry_ = {{"kind", "brute"}, {"at", {at.x, at.z}}, {"yaw", 180}};
        engine::GameObject* object =
            LevelSpawners::Spawn(engine, LevelEntry(entry_, "Level1.json: things[0]"), nullptr);
        brute = object ? object->GetComponent<HulkEnemyScript>() : nullptr;
    }
    bool BoxOpen() const { return brute->Punch->GetComponent<engine::Collider>()->enabled(); }
    bool Punching() const { return brute->anim->currentStateName() == "Punch"; }

    /// A box of the hero's tagged `tag` over the brute's chest for one step.
    void HitBy(const char* tag) {
        engine::GameObject* fist = engine.CreateGameObject(std::string("Hero") + tag);
        fist->SetTag(tag);
        fist->transform().SetPosition(brute->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f));
        auto* box = fist->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(0.4f);
        Step();
        engine.Destroy(fist);
    }
    void SwitchedOffAndOn() {
        brute->gameObject().SetActive(false);
        Step();
        brute->gameObject().SetActive(true);
    }

    HulkEnemyScript* brute = nullptr;

private:
    nlohmann::json entry_;
};

TEST_P(BruteStrikeCut, ClosesTheBoxAndEveryLaterPunchCosts5) {
    const BruteCutCase& c = GetParam();
    BruteAhead(2.0f);
    ASSERT_NE(brute, nullptr);
    for (int i = 0; i < 200 && !BoxOpen(); ++i) Step();
    ASSERT_TRUE(BoxOpen()) << "the punch clip opens its box";
    Step();
    ASSERT_EQ(player->currentHealth, 95) << "the punch lands";
    c.cut(*this);

    // Punches begun after the cut: the state entered again, or restarted.
    int punches = 0;
    std::string state = brute->anim->currentStateName();
    float time = brute->anim->normalizedTime();
    for (int i = 0; i < 250; ++i) {
        Step();
        if (i == 15) {
            EXPECT_FALSE(BoxOpen() && !Punching()) << "the box outlives its punch";
            EXPECT_EQ(player->currentHealth, 95) << "struck by a box no punch opened";
        }
        const std::string now = brute->anim->currentStateName();
        if (now == "Punch" && (state != "Punch" || brute->anim->normalizedTime() < time)) ++punches;
        state = now;
        time = brute->anim->normalizedTime();
    }
    for (int i = 0; i < 100 && Punching(); ++i) Step();  // the last one lands or ends
    if (c.punchesOn) {
        EXPECT_GE(punches, 2);
    } else {
        EXPECT_EQ(punches, 0);
        EXPECT_FALSE(BoxOpen());
    }
    EXPECT_EQ(player->currentHealth, 95 - 5 * punches);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, BruteStrikeCut,
    ::testing::Values(
        BruteCutCase{"PunchRunsToItsEnd", [](BruteStrikeCut&) {}, true},
        BruteCutCase{"CutByTheHerosFist", [](BruteStrikeCut& t) { t.HitBy("HPunch"); }, true},
        BruteCutCase{"CutByDeath", [](BruteStrikeCut& t) { t.brute->enemyDie(200.0f); }, false},
        BruteCutCase{"CutBySwitchingTheBruteOff", [](BruteStrikeCut& t) { t.SwitchedOffAndOn(); },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });
