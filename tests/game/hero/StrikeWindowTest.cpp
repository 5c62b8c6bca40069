// The hero's punch and kick boxes close however the strike ends: the clip's
// own closing event, a hit taken mid-strike, death, another move, the hero
// switched off. A box left open goes on touching the brute in front, so the
// next strike does not count against it, and it hits again whatever it comes
// back to (the hero switched on again).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "HeroLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"

class StrikeCut;

namespace {

enum class Limb { Fist, Foot };

struct CutCase {
    const char* name;
    Limb limb;
    std::function<void(StrikeCut&)> cut;  // what ends the strike while its box is open
    int cutHits;                          // hits the cut itself lands (a new strike)
    bool strikesAgain;                    // the hero can still strike afterwards
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

class StrikeCut : public HeroLevel, public ::testing::WithParamInterface<CutCase> {
public:
    PlayerScript& Hero() { return *player; }
    engine::GameObject* Box() const {
        return (GetParam().limb == Limb::Fist ? player->punch : player->kick).get();
    }
    bool BoxOpen() const { return Box()->GetComponent<engine::BoxCollider>()->enabled(); }
    void Strike() {
        if (GetParam().limb == Limb::Fist)
            player->Punch();
        else
            player->Kick();
    }

    /// An enemy fist ("EPunch") over the hero's chest for one step.
    void StruckByAFist() {
        engine::GameObject* fist = engine.CreateGameObject("EnemyFist");
        fist->SetTag("EPunch");
        fist->transform().SetPosition(HeroPosition() + glm::vec3(0.0f, 1.3f, 0.0f));
        auto* box = fist->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(0.5f);
        Step();
        engine.Destroy(fist);
    }
    void SwitchedOffAndOn() {
        controller->gameObject().SetActive(false);
        Step();
        controller->gameObject().SetActive(true);
    }

    /// A brute `ahead` metres in front of the hero that sees only 1 m, so it
    /// neither walks up nor strikes back.
    HulkEnemyScript* BruteAhead(float ahead) {
        const glm::vec3 at = HeroPosition() + controller->transform().forward() * ahead;
        entry_ = {{"kind", "brute"}, {"at", {at.x, at.z}}, {"yaw", 180}, {"zone", 1.0f}};
        engine::GameObject* brute =
            LevelSpawners::Spawn(engine, LevelEntry(entry_, "Level1.json: things[0]"), nullptr);
        return brute ? brute->GetComponent<HulkEnemyScript>() : nullptr;
    }

private:
    nlohmann::json entry_;
};

TEST_P(StrikeCut, ClosesTheBoxAndTheNextStrikeCountsAgain) {
    const CutCase& c = GetParam();
    HulkEnemyScript* brute = BruteAhead(2.5f);
    ASSERT_NE(brute, nullptr);
    Seconds(0.2);
    Strike();
    for (int i = 0; i < 60 && !BoxOpen(); ++i) Step();
    ASSERT_TRUE(BoxOpen()) << "the strike clip opens its box";
    Step();
    ASSERT_FLOAT_EQ(brute->EnemyHealth, 190.0f) << "the strike lands";
    c.cut(*this);
    Seconds(1.0);
    EXPECT_FALSE(BoxOpen());
    const float afterCut = 190.0f - 10.0f * static_cast<float>(c.cutHits);
    EXPECT_FLOAT_EQ(brute->EnemyHealth, afterCut);
    if (!c.strikesAgain) return;
    Strike();
    Seconds(0.8);
    EXPECT_FLOAT_EQ(brute->EnemyHealth, afterCut - 10.0f) << "the next strike did not count";
    EXPECT_FALSE(BoxOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, StrikeCut,
    ::testing::Values(CutCase{"PunchRunsToItsEnd", Limb::Fist, [](StrikeCut&) {}, 0, true},
                      CutCase{"KickRunsToItsEnd", Limb::Foot, [](StrikeCut&) {}, 0, true},
                      CutCase{"PunchCutByAnEnemyFist", Limb::Fist,
                              [](StrikeCut& t) { t.StruckByAFist(); }, 0, true},
                      CutCase{"KickCutByAnEnemyFist", Limb::Foot,
                              [](StrikeCut& t) { t.StruckByAFist(); }, 0, true},
                      CutCase{"PunchCutByAGunShot", Limb::Fist,
                              [](StrikeCut& t) { t.Hero().takeDamage(1, {}); }, 0, true},
                      CutCase{"PunchCutByDeath", Limb::Fist,
                              [](StrikeCut& t) { t.Hero().takeDamage(100, {}); }, 0, false},
                      CutCase{"KickCutByDeath", Limb::Foot,
                              [](StrikeCut& t) { t.Hero().takeDamage(100, {}); }, 0, false},
                      CutCase{"PunchCutByTheBeamAttack", Limb::Fist,
                              [](StrikeCut& t) { t.Hero().MajicEffect1(2); }, 0, true},
                      CutCase{"PunchStartedAgain", Limb::Fist,
                              [](StrikeCut& t) { t.Hero().Punch(); }, 1, true},
                      CutCase{"PunchCutBySwitchingTheHeroOff", Limb::Fist,
                              [](StrikeCut& t) { t.SwitchedOffAndOn(); }, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });
