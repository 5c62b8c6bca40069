// Hero combat in a level: strike windows opened by the clips, special attacks
// with their guards and timed effects, damage from strikes, bullets and shots,
// and death into the loss panel.
#include <gtest/gtest.h>

#include <functional>

#include "HeroLevel.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Reads the collider's own enabled flag, not whether the object is active, and the box must carry
// a BoxCollider because the result is dereferenced unchecked.
bool BoxEnabled(const engine::Ref<engine::GameObject>& box) {
    return box->GetComponent<engine::BoxCollider>()->enabled();
}

}  // namespace

class HeroCombat : public HeroLevel {
protected:
    /// An enemy fist ("EPunch" / "EKick") that enters the hero's collider each time it is switched
    /// on.
    engine::GameObject* EnemyStrike(const char* tag) {
        engine::GameObject* fist = engine.CreateGameObject(std::string("Enemy") + tag);
        fist->SetTag(tag);
        fist->transform().SetPosition(HeroPosition() + glm::vec3(0.0f, 1.3f, 0.0f));
        auto* box = fist->AddComponent<engine::BoxCollider>();
        // As a trigger the fist reports the overlap without pushing the hero away, so repeated
        // strikes find him in the same place.
        box->isTrigger = true;
        box->size = glm::vec3(0.5f);
        // Switched off before any step has run, so merely creating a fist costs the hero nothing.
        fist->SetActive(false);
        return fist;
    }
    // Takes two steps: one with the fist on, for the hit, and one with it off, so that the next
    // switch-on counts as a new entry. Without the second step, consecutive strikes with one fist
    // would merge into a single overlap.
    void Strike(engine::GameObject* fist) {
        fist->SetActive(true);
        Step();
        fist->SetActive(false);
        Step();
    }
    /// A bullet body flying into the hero's chest.
    engine::GameObject* Shoot() {
        engine::GameObject* bullet = engine.CreateGameObject("Bullet");
        bullet->SetTag("Bullet");
        bullet->transform().SetPosition(HeroPosition() + glm::vec3(0.0f, 1.3f, 3.0f));
        bullet->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        auto* body = bullet->AddComponent<engine::Rigidbody>();
        body->mass = 0.1f;
        body->useGravity = false;
        // At 30 units per second the bullet covers 0.6 units per step, so from 3 units ahead it
        // reaches the hero's centre line in about five steps. Gravity is off to keep it at chest
        // height.
        body->SetVelocity({0.0f, 0.0f, -30.0f});
        return bullet;
    }
};

// Each strike is watched for 60 steps (1.2 s), counting the steps on which the hit box is enabled.
// Between 3 and 15 open steps means a window of 0.06 to 0.3 s. The box must be closed both before
// the request and at the end, so a window that never shuts fails too.
TEST_F(HeroCombat, PunchAndKickClipsOpenTheirHitBoxOnlyForTheStrike) {
    const auto strike = [this](const std::function<void()>& request,
                               const engine::Ref<engine::GameObject>& box, const char* state) {
        EXPECT_FALSE(BoxEnabled(box)) << state;
        request();
        int openSteps = 0;
        bool inState = false;
        for (int i = 0; i < 60; ++i) {
            Step();
            openSteps += BoxEnabled(box) ? 1 : 0;
            // The state is sampled on every step because the clip may already be over when the
            // loop ends.
            inState = inState || State() == state;
        }
        EXPECT_TRUE(inState) << state;
        EXPECT_GE(openSteps, 3) << state;  // a window of a fraction of the clip
        EXPECT_LE(openSteps, 15) << state;
        EXPECT_FALSE(BoxEnabled(box)) << state;
    };
    strike([this] { player->Punch(); }, player->punch, "Punch");
    strike([this] { player->Kick(); }, player->kick, "Kick");
}

// The hero starts with 100 health; a strike or a bullet takes 5 and a shot takes 1. MixedToZero
// adds up as 10 x 5 + 6 x 5 + 20 x 1 = 100, which leaves 0 and counts as lost.
struct HealthCase {
    const char* name;
    int strikes;  // "EPunch" and "EKick" alternately
    int bullets;
    int shots;  // hit-scan shots of 1
    int health;
    bool lost;
};

class Health : public HeroCombat, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(Health, EachHitTakesItsDamageAndZeroIsDeath) {
    const HealthCase& c = GetParam();
    engine::GameObject* punch = EnemyStrike("EPunch");
    engine::GameObject* kick = EnemyStrike("EKick");
    for (int i = 0; i < c.strikes; ++i) Strike(i % 2 ? kick : punch);
    for (int i = 0; i < c.bullets; ++i) {
        engine::GameObject* bullet = Shoot();
        // Ten steps carry the bullet up to 6 units, twice the distance to the hero, so it has
        // landed before it is removed.
        Steps(10);
        engine.Destroy(bullet);  // spent, as enemy bullets are
        Step();
    }
    // Shots skip physics and call the damage method directly, so all of them fall between two
    // steps and each must still count.
    for (int i = 0; i < c.shots; ++i) player->takeDamage(1, HeroPosition());
    Step();
    EXPECT_EQ(player->currentHealth, c.health);
    EXPECT_EQ(hud->heathBar->value(), static_cast<float>(c.health));
    EXPECT_EQ(PanelShowing("LostPanel"), c.lost);
    EXPECT_EQ(player->anim->GetBool("Death"), c.lost);
}

INSTANTIATE_TEST_SUITE_P(Hits, Health,
                         ::testing::Values(HealthCase{"FiveStrikes", 5, 0, 0, 75, false},
                                           HealthCase{"NineteenStrikes", 19, 0, 0, 5, false},
                                           HealthCase{"TwentiethStrikeKills", 20, 0, 0, 0, true},
                                           HealthCase{"Bullets", 0, 4, 0, 80, false},
                                           HealthCase{"TwentyShotsOfOne", 0, 0, 20, 80, false},
                                           HealthCase{"MixedToZero", 10, 6, 20, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroCombat, ABulletAndAStrikeInOneStepEachTakeFive) {
    engine::GameObject* punch = EnemyStrike("EPunch");
    Shoot();
    // Fly the bullet to just short of the hero, then let both land in one step.
    int steps = 0;
    // The bullet's distance runs 3.0, 2.4, 1.8, 1.2, so the fist comes on before the fourth step,
    // the one in which the bullet arrives. The loop stops at the first loss of health: 95 would
    // mean that only one of the two hits counted in that step. The limit of 20 steps ends the loop
    // if neither lands.
    while (player->currentHealth == 100 && steps < 20) {
        punch->SetActive(false);
        engine::GameObject* bullet = engine.Find("Bullet");
        if (bullet && bullet->transform().position().z - HeroPosition().z < 1.3f)
            punch->SetActive(true);
        Step();
        ++steps;
    }
    EXPECT_EQ(player->currentHealth, 90);
}

TEST_F(HeroCombat, DeathShowsTheLossPanelOnceAndLaterHitsStillCount) {
    engine::LogCapture log;
    // Nineteen hits of 5 leave 5 health, so the loss message must not have been logged yet; the
    // twentieth reaches exactly 0 and triggers it.
    for (int i = 0; i < 19; ++i) player->takeDamage(5, {});
    EXPECT_FALSE(log.HasLine("游戏失败"));
    player->takeDamage(5, {});
    EXPECT_TRUE(log.HasLine("游戏失败"));
    Frames(2);
    ASSERT_TRUE(PanelShowing("LostPanel"));
    BasePanel* lost = UIManager::Instance().FindPanel("LostPanel");
    player->takeDamage(5, {});
    player->takeDamage(1, {});
    Frames(2);
    // Health is not clamped at zero: 0 - 5 - 1 = -6. The panel pointer compared next must be
    // unchanged, which shows that later hits do not build a second panel.
    EXPECT_EQ(player->currentHealth, -6);
    EXPECT_EQ(UIManager::Instance().FindPanel("LostPanel"), lost);
    EXPECT_EQ(engine.time().timeScale, 1.0f);  // dying does not stop the game
    Seconds(1.5);
    EXPECT_EQ(State(), "Death");
}

// The win panel has to be up before the fatal hit. The 20 hits of 5 still bring health to 0, but
// the loss panel must not replace or join it.
TEST_F(HeroCombat, DyingUnderTheWinPanelKeepsTheWinPanel) {
    UIManager::Instance().ShowPanel("WinPanel");
    Frames(2);
    for (int i = 0; i < 20; ++i) player->takeDamage(5, {});
    Frames(2);
    EXPECT_EQ(player->currentHealth, 0);
    EXPECT_TRUE(PanelShowing("WinPanel"));
    EXPECT_FALSE(PanelShowing("LostPanel"));
}

// ---- Special attacks -----------------------------------------------------------------

struct AttackCase {
    // The two delays add up: attack four shows effect 10 after 1.2 s and hides it 1.5 s later, 2.7
    // s after the call.
    const char* name;
    int number;
    const char* state;
    int effect;      // switched on by the attack
    float onAfter;   // seconds until it shows
    float offAfter;  // seconds it shows before the hero switches it off; 0: it is not switched off
};

class SpecialAttack : public HeroCombat, public ::testing::WithParamInterface<AttackCase> {};

// Checks each switch from both sides. For a delay of 0.5 s, one step plus 0.44 s reaches 0.46 s
// with the effect still off, and four more steps reach 0.54 s with it on. A delay of 0 skips this
// part, so the effect must show after the first step.
TEST_P(SpecialAttack, StartsItsStateAndSwitchesItsEffectOnTime) {
    const AttackCase& c = GetParam();
    player->MajicEffect1(c.number);
    Step();
    EXPECT_EQ(State(), c.state);
    if (c.onAfter > 0.0f) {
        Seconds(c.onAfter - 0.06f);
        EXPECT_FALSE(EffectOn(c.effect)) << "too early";
        Seconds(0.08f);
    }
    EXPECT_TRUE(EffectOn(c.effect));
    if (c.offAfter > 0.0f) {
        // Attack four stands at 1.24 s here; 1.44 s more gives 2.68 s, just before the switch-off
        // at 2.7 s, and the next five steps pass it.
        Seconds(c.offAfter - 0.06f);
        EXPECT_TRUE(EffectOn(c.effect)) << "switched off too early";
        Seconds(0.1f);
        EXPECT_FALSE(EffectOn(c.effect));
    }
}

// Several rows share an effect or a state: 1, 10, 11 and 12 all use effect 1, but only 1 delays
// it, while 6 and 16 play the same state with different effects.
INSTANTIATE_TEST_SUITE_P(Table, SpecialAttack,
                         ::testing::Values(AttackCase{"One", 1, "Attack1", 1, 0.5f, 0.0f},
                                           AttackCase{"Two", 2, "Attack2", 2, 0.5f, 0.0f},
                                           AttackCase{"Three", 3, "Attack3", 12, 0.1f, 2.8f},
                                           AttackCase{"Four", 4, "Attack4", 10, 1.2f, 1.5f},
                                           AttackCase{"Five", 5, "Attack5", 8, 1.0f, 0.0f},
                                           AttackCase{"Six", 6, "Attack6", 4, 0.0f, 0.0f},
                                           AttackCase{"Seven", 7, "Attack7", 13, 0.0f, 4.5f},
                                           AttackCase{"Eight", 8, "Attack8", 14, 1.15f, 0.0f},
                                           AttackCase{"Nine", 9, "Attack9", 15, 1.3f, 5.0f},
                                           AttackCase{"Ten", 10, "Attack10", 1, 0.0f, 0.0f},
                                           AttackCase{"Eleven", 11, "Attack11", 1, 0.0f, 0.0f},
                                           AttackCase{"Twelve", 12, "Attack12", 1, 0.0f, 0.0f},
                                           AttackCase{"Sixteen", 16, "Attack6", 7, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroCombat, UnknownAttackNumbersDoNothing) {
    // Covers the gap between 12 and 16 as well as numbers outside the range. With no invoke
    // pending, nothing can be switched on later by a scheduled call either.
    for (int number : {0, 13, 14, 15, 17, -1}) {
        player->MajicEffect1(number);
        Step();
        EXPECT_EQ(State(), "Idle") << number;
        EXPECT_FALSE(player->IsInvoking()) << number;
        for (int effect = 1; effect <= PlayerScript::kEffectCount; ++effect)
            EXPECT_FALSE(EffectOn(effect)) << number << " Effect" << effect;
    }
}

TEST_F(HeroCombat, TheBeamIsRefusedWhileItShowsAndEndsItselfAfterOneAndAHalfSeconds) {
    player->MajicEffect1(2);
    Seconds(0.1);
    player->MajicEffect1(2);  // within 0.5 s: restarts the pose, the second switch-on adds nothing
    // Now at 0.56 s: the first press has switched the beam on at 0.5 s, and the switch-on from the
    // second press is still due at 0.6 s.
    Seconds(0.46);
    ASSERT_TRUE(EffectOn(2));
    Seconds(1.0);  // the pose is over, the beam still shows
    ASSERT_TRUE(EffectOn(2));
    ASSERT_NE(State(), "Attack2");
    player->MajicEffect1(2);
    Step();
    EXPECT_NE(State(), "Attack2");
    EXPECT_FALSE(player->IsInvoking());
    // This reaches 2.08 s. The beam ends at 2.0 s, counted from the first switch-on; had the
    // second one restarted the 1.5 s, it would show until 2.1 s and the next check would fail.
    Seconds(0.5);  // 1.5 s after the first switch-on
    EXPECT_FALSE(EffectOn(2));
    player->MajicEffect1(2);
    Step();
    EXPECT_EQ(State(), "Attack2");
}

TEST_F(HeroCombat, AttackTenIsRefusedWhileAttackFourShowsItsEffect) {
    player->MajicEffect1(4);
    // Effect 10 shows from 1.2 s to 2.7 s after attack four. The refused call falls at 1.3 s and
    // the accepted one at about 2.8 s.
    Seconds(1.3);
    ASSERT_TRUE(EffectOn(10));
    player->MajicEffect1(10);
    Step();
    EXPECT_FALSE(EffectOn(1));
    Seconds(1.5);
    ASSERT_FALSE(EffectOn(10));
    player->MajicEffect1(10);
    Step();
    EXPECT_TRUE(EffectOn(1));
}

TEST_F(HeroCombat, ScheduledEffectsWaitWhileTheGameIsPaused) {
    player->MajicEffect1(1);
    engine.time().timeScale = 0.0f;
    // The frames cover four times the 0.5 s delay, yet none of it may elapse at time scale 0. The
    // 0.6 s after resuming must then be enough for the full delay.
    Seconds(2.0);
    EXPECT_FALSE(EffectOn(1));
    engine.time().timeScale = 1.0f;
    Seconds(0.6);
    EXPECT_TRUE(EffectOn(1));
}
