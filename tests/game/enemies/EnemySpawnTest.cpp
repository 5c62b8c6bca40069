// The level kinds of the street enemies: what a spawned brawler and shooter are
// made of, and the entries that are refused.
#include <gtest/gtest.h>

#include "EnemyLevel.h"
#include "engine/animation/Animator.h"
#include "engine/effects/Effects.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/DetectPlayer.h"
#include "game/gameplay/enemies/EnemyShoot.h"
#include "game/gameplay/enemies/SpinnerDetection.h"

namespace {
// LevelEntry puts the place text in front of its error messages, so the refused-entry tests look
// for this exact string. The null parent leaves the spawned object at the root of the scene.
engine::GameObject* SpawnEntry(engine::Engine& engine, const nlohmann::json& json) {
    return LevelSpawners::Spawn(engine, LevelEntry(json, "Level9.json: things[2]"), nullptr);
}
}  // namespace

TEST_F(EnemyLevel, EnemyKindsAreRegistered) {
    for (const char* kind : {"brawler", "shooter", "crate", "bin"})
        EXPECT_NE(LevelSpawners::Find(kind), nullptr) << kind;
}

struct KindCase {
    const char* kind;
    bool shooter;
};

class SpawnedEnemy : public EnemyLevel, public ::testing::WithParamInterface<KindCase> {};

// Spawns one entry that overrides the defaults, then checks the enemy part by part. Comparisons
// against `shooter` work both ways: they demand a part on one kind and its absence on the other.
TEST_P(SpawnedEnemy, HasItsBodyMarkersZonesAndTheEntrysValues) {
    // nlohmann builds an object from a list of pairs that start with a string. {6.0f, 30.0f} has
    // no such pairs, so "at" stays an array of two numbers.
    const nlohmann::json entry = {{"kind", GetParam().kind}, {"at", {6.0f, 30.0f}}, {"yaw", 90},
                                  {"distancemin", 7.5},      {"speed", 2.0},        {"zone", 9}};
    engine::GameObject* enemy = SpawnEntry(engine, entry);
    ASSERT_NE(enemy, nullptr);
    Step();
    EXPECT_TRUE(enemy->CompareTag("Enemy"));
    EXPECT_NEAR(enemy->transform().position().x, 6.0f, 0.01f);
    // Two numbers in "at" mean x and z, so the 30 must turn up in z, not in the height.
    EXPECT_NEAR(enemy->transform().position().z, 30.0f, 0.01f);
    // A yaw of 90 degrees turns the forward axis from +z to +x, which makes forward.x 1.
    EXPECT_NEAR(enemy->transform().forward().x, 1.0f, 0.01f);
    auto* script = enemy->GetComponent<EnemyScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->Surrender->CompareTag("Surrender"));
    EXPECT_TRUE(script->Surrender->activeSelf());
    EXPECT_TRUE(script->Punch->CompareTag("EPunch"));
    EXPECT_TRUE(script->kick->CompareTag("EKick"));
    EXPECT_NE(enemy->GetComponent<engine::MinimapMarker>(), nullptr);
    EXPECT_EQ(static_cast<bool>(script->gunParticles), GetParam().shooter);
    ASSERT_TRUE(script->anim);
    EXPECT_EQ(script->anim->currentStateName(), "Idle");
    EXPECT_NE(enemy->transform().Find("Body/Hips/Torso/Head"), nullptr) << "the hero's rig";
    EnemyZone* zone = enemy->GetComponentInChildren<EnemyZone>();
    ASSERT_NE(zone, nullptr);
    // The zone component is a different EnemyZone subclass for each kind. The two opposite casts
    // together require exactly one of them: EnemyShoot for the shooter, DetectPlayer for the
    // brawler.
    EXPECT_EQ(dynamic_cast<EnemyShoot*>(zone) != nullptr, GetParam().shooter);
    EXPECT_EQ(dynamic_cast<DetectPlayer*>(zone) != nullptr, !GetParam().shooter);
    EXPECT_FLOAT_EQ(zone->distancemin, 7.5f);
    EXPECT_FLOAT_EQ(zone->speed, 2.0f);
    // The entry's "zone" value ends up as the radius of the sphere collider on the zone's own
    // object.
    EXPECT_FLOAT_EQ(zone->gameObject().GetComponent<engine::SphereCollider>()->radius, 9.0f);
    EXPECT_NE(enemy->GetComponentInChildren<SpinnerDetection>(), nullptr);

    // One "CameraX" however many enemies.
    SpawnEntry(engine, entry);
    // The comparison adds 0 or 1 per root object, so a second camera made by the second spawn
    // would give 2.
    int cameras = 0;
    for (engine::GameObject* root : engine.RootObjects()) cameras += root->name == "CameraX";
    EXPECT_EQ(cameras, 1);
    EXPECT_FALSE(engine.Find("CameraX")->GetComponent<engine::Camera>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpawnedEnemy,
                         ::testing::Values(KindCase{"brawler", false}, KindCase{"shooter", true}),
                         [](const auto& info) { return std::string(info.param.kind); });

// The entries give only kind and place, so the distances read here are the spawners' own defaults:
// close range for the brawler, 12 for the shooter.
TEST_F(EnemyLevel, DefaultsFitEachKind) {
    engine::GameObject* brawler = SpawnEntry(engine, {{"kind", "brawler"}, {"at", {0, 30}}});
    engine::GameObject* shooter = SpawnEntry(engine, {{"kind", "shooter"}, {"at", {9, 30}}});
    EXPECT_LT(brawler->GetComponentInChildren<EnemyZone>()->distancemin, 2.0f);
    EXPECT_NEAR(shooter->GetComponentInChildren<EnemyZone>()->distancemin, 12.0f, 0.01f);
}

struct BadEntry {
    const char* name;
    nlohmann::json entry;
    const char* message;
};

class RefusedEntries : public EnemyLevel, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(RefusedEntries, NameThePlaceAndTheField) {
    const size_t before = engine.FindGameObjectsWithTag("Enemy").size();  // the level's own
    // Only LevelError is caught. An exception of another type leaves the test body, and GoogleTest
    // reports it as a failure.
    try {
        SpawnEntry(engine, GetParam().entry);
        // Reached only when the spawn did not throw. FAIL returns from the test body, so the
        // checks below are then skipped.
        FAIL() << "spawned";
    } catch (const LevelError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Level9.json: things[2]"), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    }
    EXPECT_EQ(engine.FindGameObjectsWithTag("Enemy").size(), before) << "nothing was spawned";
}

// The expected texts include the quotes around the field name. A missing place, a zero zone, a
// negative speed and a text for a number are refused, and a prop needs its place just as an enemy
// does.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedEntries,
    ::testing::Values(
        BadEntry{"NoPlace", {{"kind", "brawler"}}, "\"at\""},
        BadEntry{"ZeroZone", {{"kind", "brawler"}, {"at", {0, 5}}, {"zone", 0}}, "\"zone\""},
        BadEntry{
            "NegativeSpeed", {{"kind", "brawler"}, {"at", {0, 5}}, {"speed", -1}}, "\"speed\""},
        BadEntry{"TextDistance",
                 {{"kind", "brawler"}, {"at", {0, 5}}, {"distancemin", "far"}},
                 "\"distancemin\""},
        BadEntry{"CrateWithoutPlace", {{"kind", "crate"}, {"yaw", 3}}, "\"at\""}),
    [](const auto& info) { return std::string(info.param.name); });
