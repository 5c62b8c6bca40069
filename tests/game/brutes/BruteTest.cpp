// Brutes: hits of every strike tag, death (and the death steps again on later
// flinging hits), the census marker, the chase along the navigation grid that
// starts when the hero enters the zone and outlasts its leaving, the strike
// clip opening the punch box, and the level entries.
#include <gtest/gtest.h>

#include "BruteArena.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"
#include "game/gameplay/enemies/NavFollow.h"

class BruteTest : public BruteArena {
protected:
    void SetUp() override {
        brute = Spawn({{"kind", "brute"}, {"at", {0, 0}}, {"zone", 8}});
        ASSERT_NE(brute, nullptr);
        script = brute->GetComponent<HulkEnemyScript>();
        ASSERT_NE(script, nullptr);
        Seconds(0.3);  // settle on the ground
    }

    /// A box of `tag` overlapping both of the brute's capsules at chest height.
    engine::GameObject* BoxOnBrute(const char* tag) {
        return StrikeBox(tag, brute->transform().position() + glm::vec3(0.0f, 1.3f, 0.0f));
    }
    bool MarkerOn() const { return script->Surrender && script->Surrender->activeSelf(); }
    int LivingEnemies() const {
        return static_cast<int>(engine.FindGameObjectsWithTag(GameTags::Surrender).size());
    }
    bool Dying() { return script->anim->GetBool("Death"); }

    engine::GameObject* brute = nullptr;
    HulkEnemyScript* script = nullptr;
};

struct HitCase {
    const char* tag;
    bool hurtsTheDead;  // "Punch" and "Kick" keep hitting a dead brute
};

class BruteHits : public BruteTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BruteHits, EachStrikeTakesTenAndTheTwentiethKills) {
    const HitCase hit = GetParam();
    engine::GameObject* box = BoxOnBrute(hit.tag);
    EXPECT_EQ(LivingEnemies(), 1);
    for (int i = 1; i <= 19; ++i) {
        Strike(box);
        ASSERT_FLOAT_EQ(script->EnemyHealth, 200.0f - 10.0f * i) << "strike " << i;
    }
    EXPECT_FALSE(script->death);
    EXPECT_TRUE(MarkerOn());
    EXPECT_NE(brute->GetComponent<engine::MinimapMarker>(), nullptr);

    Strike(box);
    EXPECT_FLOAT_EQ(script->EnemyHealth, 0.0f);
    EXPECT_TRUE(script->death);
    EXPECT_TRUE(Dying());
    EXPECT_FALSE(MarkerOn());
    EXPECT_EQ(LivingEnemies(), 0);
    auto* marker = brute->GetComponent<engine::MinimapMarker>();
    EXPECT_TRUE(marker == nullptr || marker->removed());

    // Later hits: only the flinging tags still count.
    Strike(box);
    EXPECT_FLOAT_EQ(script->EnemyHealth, hit.hurtsTheDead ? -10.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Tags, BruteHits,
                         ::testing::Values(HitCase{"Punch", true}, HitCase{"Kick", true},
                                           HitCase{"HPunch", false}, HitCase{"HKick", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(BruteTest, OtherTagsDoNotHurt) {
    for (const char* tag : {"EPunch", "EKick", "Player", "Untagged"}) {
        Strike(BoxOnBrute(tag));
        EXPECT_FLOAT_EQ(script->EnemyHealth, 200.0f) << tag;
    }
}

TEST_F(BruteTest, APunchAfterDeathRunsTheDeathStepsAgain) {
    engine::GameObject* box = BoxOnBrute("Punch");
    for (int i = 0; i < 20; ++i) Strike(box);
    ASSERT_TRUE(script->death);
    auto* body = brute->GetComponent<engine::Rigidbody>();
    const glm::vec3 back = script->target->transform().forward();
    Seconds(1.0);  // the first push has died away
    ASSERT_LT(glm::length(body->velocity() * glm::vec3(1, 0, 1)), 0.2f);

    // Bring the marker back by hand: the death steps must switch it off again.
    script->Surrender->SetActive(true);
    box->transform().SetPosition(brute->transform().position() + glm::vec3(0.0f, 1.3f, 0.0f));
    box->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(script->EnemyHealth, -10.0f);
    EXPECT_EQ(script->anim->currentStateName(), "GotHit");
    Step();                                             // the push acts over the next physics step
    EXPECT_GT(glm::dot(body->velocity(), back), 1.0f);  // thrown along its target's forward
    EXPECT_FALSE(MarkerOn());
    box->SetActive(false);
    Seconds(0.3);
    EXPECT_TRUE(Dying());
    EXPECT_EQ(script->anim->currentStateName(), "Death");
}

TEST_F(BruteTest, ABruteKilledBeforeItsFirstFrameStillFalls) {
    engine::GameObject* fresh = Spawn({{"kind", "brute"}, {"at", {10, 0}}});
    auto* freshScript = fresh->GetComponent<HulkEnemyScript>();
    freshScript->enemyDie(200.0f);  // e.g. a wave released onto a special attack
    Seconds(0.5);
    EXPECT_EQ(freshScript->anim->currentStateName(), "Death");
    EXPECT_GT(glm::dot(fresh->GetComponent<engine::Rigidbody>()->velocity() +
                           (fresh->transform().position() - glm::vec3(10, 0, 0)),
                       freshScript->target->transform().forward()),
              0.0f);  // pushed away
}

TEST_F(BruteTest, ItsDeathClipSwitchesTheBodyOff) {
    engine::GameObject* box = BoxOnBrute("HPunch");
    for (int i = 0; i < 20; ++i) Strike(box);
    ASSERT_TRUE(script->death);
    Seconds(0.5);
    EXPECT_TRUE(brute->activeSelf());  // it lies there for a while
    Seconds(4.0);
    EXPECT_FALSE(brute->activeSelf());
}

TEST_F(BruteTest, ChasesOnlyOnceTheHeroEntersItsZoneAndKeepsChasingAfterItLeft) {
    auto* agent = brute->GetComponent<engine::NavMeshAgent>();
    auto* follow = brute->GetComponent<NavFollow>();
    const glm::vec3 start = brute->transform().position();
    engine::GameObject* hero = Hero({0.0f, 0.0f, 20.0f});  // outside the 8 m zone
    Seconds(2.0);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(follow->enabled());
    EXPECT_LT(glm::distance(brute->transform().position(), start), 0.05f);
    EXPECT_FALSE(script->anim->GetBool("Run"));

    hero->transform().SetPosition({0.0f, 0.0f, 7.0f});  // inside
    Seconds(0.5);
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(script->anim->GetBool("Run"));
    EXPECT_GT(brute->transform().position().z, start.z + 0.3f);

    hero->transform().SetPosition({-30.0f, 0.0f, 30.0f});  // far out of the zone
    Seconds(0.2);
    const float before = glm::distance(brute->transform().position(), hero->transform().position());
    Seconds(3.0);
    const float after = glm::distance(brute->transform().position(), hero->transform().position());
    EXPECT_TRUE(agent->enabled());
    EXPECT_LT(after, before - 8.0f);  // still coming, at its running speed
}

TEST_F(BruteTest, CloseToTheHeroItStopsAndItsPunchClipOpensTheBox) {
    auto* agent = brute->GetComponent<engine::NavMeshAgent>();
    Hero({0.0f, 0.0f, 5.0f});
    bool stopped = false;
    bool punching = false;
    int openSteps = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        stopped = stopped || !agent->enabled();
        punching = punching || script->anim->currentStateName() == "Punch";
        for (engine::Collider* box : script->Punch->GetComponents<engine::Collider>())
            openSteps += box->enabled() ? 1 : 0;
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(punching);
    EXPECT_GE(openSteps, 3);  // a window of a fraction of each punch
    EXPECT_LE(openSteps, 150 / 3);
    // It faces the hero (+Z) when it strikes.
    EXPECT_GT(brute->transform().forward().z, 0.9f);
}

TEST_F(BruteTest, DeadBrutesStopChasing) {
    auto* agent = brute->GetComponent<engine::NavMeshAgent>();
    engine::GameObject* hero = Hero({0.0f, 0.0f, 6.0f});
    Seconds(0.3);
    ASSERT_TRUE(agent->enabled());
    script->enemyDie(200.0f);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(brute->GetComponent<NavFollow>()->enabled());
    const float distance =
        glm::distance(brute->transform().position(), hero->transform().position());
    Seconds(1.0);
    EXPECT_FALSE(agent->enabled());  // the zone no longer wakes it
    EXPECT_GE(glm::distance(brute->transform().position(), hero->transform().position()),
              distance - 0.1f);
}

struct EntryCase {
    const char* name;
    nlohmann::json entry;
    const char* error;  // part of the LevelError message, or null when it spawns
};

class BruteEntries : public BruteArena, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BruteEntries, SpawnOrNameTheFault) {
    const EntryCase& c = GetParam();
    if (!c.error) {
        engine::GameObject* root = Spawn(c.entry);
        ASSERT_NE(root, nullptr);
        EXPECT_NEAR(root->transform().position().x, c.entry["at"][0].get<float>(), 1e-4f);
        return;
    }
    try {
        Spawn(c.entry);
        FAIL() << "no error for " << c.entry.dump();
    } catch (const LevelError& error) {
        EXPECT_NE(std::string(error.what()).find("Arena.json: things[0]"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BruteEntries,
    ::testing::Values(
        EntryCase{"Brute", {{"kind", "brute"}, {"at", {3, -4}}, {"yaw", 90}}, nullptr},
        EntryCase{"Fighter", {{"kind", "fighter"}, {"at", {-2, 5}}, {"zone", 10}}, nullptr},
        EntryCase{"NoPlace", {{"kind", "brute"}, {"zone", 10}}, "at"},
        EntryCase{"WordForZone", {{"kind", "fighter"}, {"at", {0, 0}}, {"zone", "far"}}, "zone"},
        EntryCase{"NegativeZone", {{"kind", "brute"}, {"at", {0, 0}}, {"zone", -3}}, "zone"}),
    [](const auto& info) { return std::string(info.param.name); });
