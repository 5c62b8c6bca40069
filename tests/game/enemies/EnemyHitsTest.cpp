// What the hero's strikes, spinners and special attacks do to a street enemy:
// health, sounds, the knock-back of a kill, the census marker and the time scale.
#include <gtest/gtest.h>

#include "EnemyLevel.h"
#include "engine/effects/Effects.h"

using enemies::EnemyKind;

struct StrikeCase {
    const char* tag;
};

class EnemyStrikes : public EnemyLevel, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(EnemyStrikes, TwentiethHitKillsWithBothSoundsOnTheLast) {
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 6.0f}, 0.0f);
    NewSounds();
    for (int hit = 1; hit <= 19; ++hit) {
        Strike(enemy, GetParam().tag);
        const auto sounds = NewSounds();
        ASSERT_EQ(Count(sounds, "Sounds/PlayerPunch"), 1) << "hit " << hit;
        ASSERT_EQ(Count(sounds, "Sounds/EnemyDie"), 0) << "hit " << hit;
        ASSERT_FALSE(enemy->death) << "hit " << hit;
    }
    EXPECT_FLOAT_EQ(enemy->EnemyHealth, 10.0f);
    EXPECT_TRUE(SurrenderOn(enemy));
    EXPECT_EQ(enemy->anim->currentStateName(), "GotHit");

    Strike(enemy, GetParam().tag);
    const auto last = NewSounds();
    EXPECT_EQ(Count(last, "Sounds/PlayerPunch"), 1);
    EXPECT_EQ(Count(last, "Sounds/EnemyDie"), 1);
    EXPECT_TRUE(enemy->death);
    EXPECT_FALSE(SurrenderOn(enemy));
    auto* marker = enemy->gameObject().GetComponent<engine::MinimapMarker>();
    EXPECT_TRUE(marker == nullptr || marker->removed()) << "the minimap marker goes with the enemy";
    Seconds(0.3);
    EXPECT_EQ(enemy->anim->currentStateName(), "Death");

    // A dead enemy takes no more strikes of this kind.
    Strike(enemy, GetParam().tag);
    EXPECT_TRUE(NewSounds().empty());
    EXPECT_FLOAT_EQ(enemy->EnemyHealth, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(HeroFistAndFoot, EnemyStrikes,
                         ::testing::Values(StrikeCase{"HPunch"}, StrikeCase{"HKick"}),
                         [](const auto& info) { return std::string(info.param.tag); });

struct FlingCase {
    const char* tag;
    bool upward;
};

class EnemyInstantKills : public EnemyLevel, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(EnemyInstantKills, KillSilentlyAndThrowTheBodyAlongTheHerosFacing) {
    // The hero faces +X; the enemy stands beside it, so the hero's facing is not
    // the direction from the hero to the enemy.
    controller->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 5.0f}, 0.0f);
    NewSounds();
    Strike(enemy, GetParam().tag);
    EXPECT_TRUE(enemy->death);
    EXPECT_FALSE(SurrenderOn(enemy));
    EXPECT_TRUE(NewSounds().empty()) << "an instant kill makes no sound";
    const glm::vec3 velocity = enemy->rigi->velocity();
    EXPECT_GT(velocity.x, 3.0f) << "thrown along the hero's facing";
    EXPECT_LT(std::abs(velocity.z), 0.5f);
    if (GetParam().upward)
        EXPECT_GT(velocity.y, 3.0f) << "a \"Punch\" also throws it up";
    else
        EXPECT_LT(std::abs(velocity.y), 0.5f) << "a \"Kick\" does not";
}

INSTANTIATE_TEST_SUITE_P(PlayerSideBoxes, EnemyInstantKills,
                         ::testing::Values(FlingCase{"Punch", true}, FlingCase{"Kick", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(EnemyLevel, InstantKillOfADeadEnemyRunsAgainWithoutSound) {
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 5.0f}, 0.0f);
    Strike(enemy, "Kick");
    Seconds(1.0);
    NewSounds();
    const float before = glm::length(enemy->rigi->velocity());
    Strike(enemy, "Kick");
    EXPECT_GT(glm::length(enemy->rigi->velocity()), before + 3.0f) << "knocked again";
    EXPECT_TRUE(NewSounds().empty());
}

TEST_F(EnemyLevel, MagicDeathKillsOnceWithItsSoundAndSchedulesNothing) {
    EnemyScript* enemy = Spawn(EnemyKind::Shooter, {0.0f, 0.0f, 30.0f}, 0.0f);
    NewSounds();
    engine.time().timeScale = 0.5f;
    enemy->gameObject().SendMessageToComponents("MagicDeath");
    Step();
    EXPECT_TRUE(enemy->death);
    EXPECT_FALSE(SurrenderOn(enemy));
    EXPECT_EQ(Count(NewSounds(), "Sounds/PlayerMagic"), 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_FALSE(enemy->IsInvoking()) << "no reset of its own";
    enemy->MagicDeath();
    Step();
    EXPECT_TRUE(NewSounds().empty()) << "a dead enemy dies only once";
    // The fall itself brings normal time back 2 s (scaled) into the clip.
    RealSeconds(3.8);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    RealSeconds(0.4);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(EnemyLevel, DeathByHealthRestoresNormalTimeTwoSecondsLater) {
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 6.0f}, 0.0f);
    enemy->EnemyHealth = 10.0f;
    Strike(enemy, "HPunch");
    ASSERT_TRUE(enemy->death);
    EXPECT_TRUE(enemy->IsInvoking()) << "the reset is scheduled";
    engine.time().timeScale = 0.5f;  // 2 scaled seconds are now 4 real ones
    RealSeconds(3.8);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    RealSeconds(0.4);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

class EnemySpinnerKills : public EnemyLevel {
protected:
    /// Throws a spinner at the enemy from `metres` to its left and runs until it
    /// dies; false if it never does.
    bool SpinnerKill(EnemyScript* enemy, float metres = 6.0f) {
        const glm::vec3 at = enemy->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f);
        Spinner(at + glm::vec3(-metres, 0.0f, 0.0f), {30.0f, 0.0f, 0.0f});
        for (int i = 0; i < 200 && !enemy->death; ++i) Step();
        return enemy->death;
    }
};

TEST_F(EnemySpinnerKills, OneKillSlowsTheGameToZeroPointFourForFiveRealSeconds) {
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 20.0f}, 0.0f);
    NewSounds();
    ASSERT_TRUE(SpinnerKill(enemy));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.4f);
    EXPECT_FALSE(SurrenderOn(enemy));
    EXPECT_EQ(Count(NewSounds(), "Sounds/EnemyDie"), 1);
    RealSeconds(0.1);  // the knocks act in the next physics step
    EXPECT_GT(enemy->rigi->velocity().y, 2.0f) << "flung up";
    RealSeconds(4.8);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.4f);
    RealSeconds(0.2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(EnemySpinnerKills, TwoKillsOneSecondApartEndTheSlowMotionTwoScaledSecondsAfterTheFirst) {
    EnemyScript* first = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 20.0f}, 0.0f);
    EnemyScript* second = Spawn(EnemyKind::Brawler, {12.0f, 0.0f, 20.0f}, 0.0f);
    ASSERT_TRUE(SpinnerKill(first));
    const double killed = engine.time().unscaledTime;
    const double scaledAtKill = engine.time().time;
    RealSeconds(1.0 - (engine.time().unscaledTime - killed));
    ASSERT_TRUE(SpinnerKill(second, 1.0f));  // thrown from close by: it lands at once
    EXPECT_NEAR(engine.time().unscaledTime - killed, 1.0, 0.1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.4f);
    while (engine.time().timeScale != 1.0f && engine.time().unscaledTime - killed < 10.0) Step();
    EXPECT_NEAR(engine.time().time - scaledAtKill, 2.0, 0.05)
        << "the first kill's reset ends the slow motion";
}

// The fire button's beam, fired at a street enemy straight ahead, takes it down:
// near (fist range) and far, brawler and shooter alike.
struct BeamCase {
    const char* name;
    EnemyKind kind;
    float metres;
};

class EnemyBeam : public EnemyLevel, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(EnemyBeam, TheFireButtonsBeamTakesDownTheEnemyAhead) {
    const BeamCase& c = GetParam();
    EnemyScript* enemy = Spawn(c.kind, {0.0f, 0.0f, c.metres}, 0.0f, 0.5f);
    NewSounds();
    hud->OnFire();
    Seconds(1.0);
    EXPECT_TRUE(enemy->death) << "the beam went through it";
    EXPECT_FALSE(SurrenderOn(enemy));
    EXPECT_EQ(Count(NewSounds(), "Sounds/PlayerMagic"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, EnemyBeam,
    ::testing::Values(BeamCase{"BrawlerTouchingTheHero", EnemyKind::Brawler, 1.1f},
                      BeamCase{"BrawlerAtFistRange", EnemyKind::Brawler, 2.2f},
                      BeamCase{"BrawlerAcrossTheStreet", EnemyKind::Brawler, 15.0f},
                      BeamCase{"ShooterAtFistRange", EnemyKind::Shooter, 2.2f},
                      BeamCase{"ShooterFarAhead", EnemyKind::Shooter, 24.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A fist that reaches the enemy's body and its open punch box at once (both belong to the
// enemy's rigid body) is one hit.
TEST_F(EnemyLevel, AStrikeOverTheBodyAndAnOpenPunchBoxCountsOnce) {
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 6.0f}, 0.0f);
    enemy->EnemyPunch();
    Step();
    engine::GameObject* fist = engine.CreateGameObject("StrikeHPunch");
    fist->SetTag("HPunch");
    const engine::Transform& body = enemy->transform();
    fist->transform().SetPosition(body.position() + body.forward() * 0.6f +
                                  glm::vec3(0.0f, 1.3f, 0.0f));
    auto* box = fist->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(0.6f);
    NewSounds();
    Steps(3);
    EXPECT_FLOAT_EQ(enemy->EnemyHealth, enemy->startingHealth - enemy->playerHit);
    EXPECT_EQ(Count(NewSounds(), "Sounds/PlayerPunch"), 1);
    // Out and in again: the next strike.
    fist->SetActive(false);
    Step();
    fist->SetActive(true);
    Steps(3);
    EXPECT_FLOAT_EQ(enemy->EnemyHealth, enemy->startingHealth - 2.0f * enemy->playerHit);
}
