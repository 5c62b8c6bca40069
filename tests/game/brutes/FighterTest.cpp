// The human fighter: enemy strikes on its health bar down to its defeat, the
// landing that only a flight of more than half a second ends, and its brain,
// which fights the enemies near it with its own punch and kick.
#include <gtest/gtest.h>

#include "BruteArena.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/enemies/FighterBrain.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"
#include "game/gameplay/enemies/HumanScript.h"

class FighterTest : public BruteArena {
protected:
    void SetUp() override {
        fighter = Spawn({{"kind", "fighter"}, {"at", {0, 0}}});
        ASSERT_NE(fighter, nullptr);
        human = fighter->GetComponent<HumanScript>();
        ASSERT_NE(human, nullptr);
        ASSERT_TRUE(human->healthSlider);
        ASSERT_TRUE(human->Controls);
        ASSERT_TRUE(human->youLose);
        Seconds(0.5);  // settle on the ground
        ASSERT_TRUE(human->grounded);
    }

    bool JumpPose() { return human->anim->GetBool("Jump"); }
    float Height() const { return fighter->transform().position().y; }
    bool DustPlaying() const {
        return human->par1->isPlaying() || human->par2->isPlaying() || human->par3->isPlaying();
    }
    /// Steps until the fighter has left the ground (at most 1 s), then until it touches ground
    /// again (at most 4 s); returns the time in the air.
    float Flight() {
        const float ground = Height();
        for (int i = 0; i < 50 && (Height() < ground + 0.02f || human->grounded); ++i) Step();
        float up = 0.0f;
        for (int i = 0; i < 200 && !human->grounded; ++i) {
            Step();
            up += kStep;
        }
        return up;
    }

    engine::GameObject* fighter = nullptr;
    HumanScript* human = nullptr;
};

struct StrikeCase {
    int strikes;  // "EPunch" and "EKick" alternately
    int health;
    bool defeated;
};

class FighterStrikes : public FighterTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FighterStrikes, EnemyStrikesWearItsHealthDown) {
    const StrikeCase c = GetParam();
    const glm::vec3 chest = fighter->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    engine::GameObject* fist = StrikeBox("EPunch", chest);
    engine::GameObject* foot = StrikeBox("EKick", chest);
    for (int i = 1; i <= c.strikes; ++i) {
        // Each strike overlaps the solid body and the hurt trigger: it counts once.
        Strike(i % 2 ? fist : foot);
        ASSERT_EQ(human->currentHealth, 100 - 5 * i) << "strike " << i;
        ASSERT_FLOAT_EQ(human->healthSlider->value(), static_cast<float>(human->currentHealth));
        if (i < 20) {
            ASSERT_TRUE(human->Controls->activeSelf()) << "strike " << i;
        }
    }
    EXPECT_EQ(human->currentHealth, c.health);
    EXPECT_EQ(human->anim->GetBool("Death"), c.defeated);
    EXPECT_EQ(human->Controls->activeSelf(), !c.defeated);
    EXPECT_EQ(human->youLose->activeSelf(), c.defeated);
}

INSTANTIATE_TEST_SUITE_P(Counts, FighterStrikes,
                         ::testing::Values(StrikeCase{1, 95, false}, StrikeCase{19, 5, false},
                                           StrikeCase{20, 0, true}),
                         [](const auto& info) {
                             return "Strikes" + std::to_string(info.param.strikes);
                         });

TEST_F(FighterTest, AStrikeStartsItsHitPoseAndOtherTagsDoNotHurt) {
    const glm::vec3 chest = fighter->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    for (const char* tag : {"HPunch", "HKick", "Punch", "Enemy"}) {
        Strike(StrikeBox(tag, chest));
        EXPECT_EQ(human->currentHealth, 100) << tag;
    }
    engine::GameObject* fist = StrikeBox("EKick", chest);
    fist->SetActive(true);
    Step();
    EXPECT_EQ(human->anim->currentStateName(), "Hitimpact");
}

TEST_F(FighterTest, AShortHopKeepsTheJumpPoseUntilALongerFlightLands) {
    human->jumpSpeed = 100.0f;  // a hop of well under half a second
    human->Jump();
    const float hop = Flight();
    ASSERT_GT(hop, 0.1f);
    ASSERT_LT(hop, 0.5f);
    Seconds(1.0);
    EXPECT_TRUE(human->grounded);
    EXPECT_TRUE(JumpPose());  // the landing was not armed yet
    EXPECT_FALSE(DustPlaying());

    human->jumpSpeed = 250.0f;
    human->Force();  // what the jump clip calls
    const float ground = Height();
    for (int i = 0; i < 50 && (Height() < ground + 0.02f || human->grounded); ++i) Step();
    bool poseInFlight = true;
    for (int i = 0; i < 200 && !human->grounded; ++i) {
        poseInFlight = poseInFlight && JumpPose();
        Step();
    }
    EXPECT_TRUE(poseInFlight);
    EXPECT_TRUE(human->grounded);
    EXPECT_FALSE(JumpPose());
    EXPECT_TRUE(DustPlaying());
    Seconds(0.6);
    EXPECT_FALSE(human->readytoLand);  // disarmed half a second after touchdown
}

TEST_F(FighterTest, ItsJumpButtonLeapsLongEnoughToLand) {
    human->Jump();
    const float flight = Flight();
    EXPECT_GT(flight, 0.6f);
    EXPECT_LT(flight, 1.6f);
    Seconds(0.1);
    EXPECT_FALSE(JumpPose());
}

TEST_F(FighterTest, ItsBrainFightsABruteNearIt) {
    engine::GameObject* brute = Spawn({{"kind", "brute"}, {"at", {6, 3}}, {"yaw", 180}});
    auto* enemy = brute->GetComponent<HulkEnemyScript>();
    auto* brain = human->Controls->GetComponent<FighterBrain>();
    Seconds(0.6);
    EXPECT_EQ(brain->target(), brute);
    Seconds(6.0);
    EXPECT_LT(enemy->EnemyHealth, 200.0f - 30.0f);  // several blows landed
    EXPECT_LT(glm::distance(fighter->transform().position(), brute->transform().position()), 3.0f);
}

TEST_F(FighterTest, ItIgnoresEnemiesOutOfSightAndStopsWhenDefeated) {
    Spawn({{"kind", "brute"}, {"at", {30, 0}}});  // beyond its 14 m sight
    auto* brain = human->Controls->GetComponent<FighterBrain>();
    const glm::vec3 post = fighter->transform().position();
    Seconds(2.0);
    EXPECT_EQ(brain->target(), nullptr);
    EXPECT_LT(glm::distance(fighter->transform().position(), post), 0.2f);

    engine::GameObject* near = Spawn({{"kind", "brute"}, {"at", {5, 0}}});
    Seconds(0.6);
    EXPECT_EQ(brain->target(), near);
    human->currentHealth = 5;
    Strike(StrikeBox("EPunch", fighter->transform().position() + glm::vec3(0, 1, 0)));
    ASSERT_FALSE(human->Controls->activeSelf());
    const glm::vec3 fallen = fighter->transform().position();
    Seconds(2.0);
    EXPECT_LT(glm::distance(fighter->transform().position() * glm::vec3(1, 0, 1),
                            fallen * glm::vec3(1, 0, 1)),
              0.3f);
}
