// The detection zones: brawlers run at a grounded hero and punch it, stand and
// face an airborne one; shooters fire only within their firing distance, and
// their bullets hurt the hero.
#include <gtest/gtest.h>

#include "EnemyLevel.h"
#include "engine/render/LineRenderer.h"

using enemies::EnemyKind;

namespace {
// Heading in degrees on the ground plane: 0 along +Z, 90 along +X, from -180 to 180. Height is
// ignored.
float Yaw(const engine::Transform& transform) {
    const glm::vec3 forward = transform.forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}
// Uses the same convention as Yaw, so the two results can be compared directly.
float YawTowards(glm::vec3 from, glm::vec3 to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}
}  // namespace

// The brawler starts about 7.2 units away (4 and 6 along the axes) with its default speed, and
// must first arrive, then strike.
TEST_F(EnemyLevel, BrawlerRunsAtTheHeroAndItsPunchesHurt) {
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {4.0f, 0.0f, 6.0f});
    const EnemyZone* zone = ZoneOf(enemy);
    Seconds(2.5);
    // The stopping distance is the zone's own distancemin, with 0.05 to spare; the check after it
    // rules out running on into the hero.
    EXPECT_LT(zone->distance, zone->distancemin + 0.05f) << "it came up to the hero";
    EXPECT_GT(zone->distance, 1.0f) << "and stopped short of it";
    EXPECT_FALSE(enemy->anim->GetBool("Run"));
    Seconds(2.0);
    EXPECT_LT(player->currentHealth, 100) << "its punches and kicks land";
    // Whatever number of blows landed, the health left must be a multiple of 5.
    EXPECT_EQ(player->currentHealth % 5, 0);
}

TEST_F(EnemyLevel, AnAirborneHeroStopsABrawlerWhichFacesItAndKeepsRunning) {
    // The brawler turned away from the hero, 5 units off.
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {3.0f, 0.0f, 4.0f});
    // Spawn turned it to face the hero, so this undoes that; otherwise the facing check below
    // would pass without any turning.
    enemy->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    controller->ButtonJump();
    Steps(10);
    ASSERT_FALSE(controller->PlayerOnTheGrounded);
    // Taken once the hero is in the air, so whatever the brawler ran before the jump took effect
    // does not count.
    const glm::vec3 start = enemy->transform().position();
    Steps(40);
    // Checked again after the 40 steps, since a hero already back on the ground would let the
    // brawler move and spoil the comparison.
    ASSERT_FALSE(controller->PlayerOnTheGrounded);
    const glm::vec3 now = enemy->transform().position();
    EXPECT_NEAR(glm::distance(glm::vec2(now.x, now.z), glm::vec2(start.x, start.z)), 0.0f, 0.01f)
        << "it stays where it is";
    // From 3 east and 4 north of the hero the expected yaw is about -143 degrees, well away from
    // the jump between 180 and -180.
    EXPECT_NEAR(Yaw(enemy->transform()), YawTowards(now, HeroPosition()), 1.0f)
        << "it faces the hero";
    // The run animation goes on although the brawler stands still, so Run does not by itself mean
    // that it is moving.
    EXPECT_TRUE(enemy->anim->GetBool("Run"));
    EXPECT_EQ(enemy->anim->currentStateName(), "Run");
    Seconds(3.0);  // landed: it comes on again
    EXPECT_LT(ZoneOf(enemy)->distance, 2.0f);
}

TEST_F(EnemyLevel, OutsideTheZoneNothingHappens) {
    // Its speed is left at the default, so it is the 16 units of distance that keep it still, not
    // an inability to run.
    EnemyScript* enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 16.0f});
    const glm::vec3 start = enemy->transform().position();
    Seconds(1.0);
    const glm::vec3 now = enemy->transform().position();  // it may settle onto the raised plaza
    EXPECT_FLOAT_EQ(glm::distance(glm::vec2(now.x, now.z), glm::vec2(start.x, start.z)), 0.0f);
    EXPECT_FALSE(enemy->anim->GetBool("Run"));
}

struct ShotCase {
    const char* name;
    float distancemin;
    float metres;  // hero to shooter, kept (the shooter does not move)
    bool shoots;
};

class ShooterRange : public EnemyLevel, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShooterRange, ShootsOnlyWithinItsFiringDistance) {
    const ShotCase& c = GetParam();
    // Speed 0 pins the shooter at c.metres, so the outcome depends on distancemin alone: 2.5
    // within 3 fires, 14 beyond 12 does not.
    EnemyScript* enemy = Spawn(EnemyKind::Shooter, {0.0f, 0.0f, c.metres}, 0.0f, c.distancemin);
    Seconds(2.0);
    // The flag, the animation state and the hero's health must agree, so a shooter that only plays
    // the animation fails too.
    EXPECT_EQ(enemy->anim->GetBool("Shoot"), c.shoots);
    EXPECT_EQ(enemy->anim->currentStateName() == "Shoot", c.shoots);
    EXPECT_EQ(player->currentHealth < 100, c.shoots) << "bullets reach the hero only when fired";
}

INSTANTIATE_TEST_SUITE_P(Distances, ShooterRange,
                         // Bodies keep about 1.02 apart: one unit is never reached.
                         ::testing::Values(ShotCase{"DefaultOneUnitAtTwo", 1.0f, 2.0f, false},
                                           ShotCase{"DefaultOneUnitAtArmsLength", 1.0f, 1.05f,
                                                    false},
                                           ShotCase{"ThreeAtTwoAndAHalf", 3.0f, 2.5f, true},
                                           ShotCase{"TwelveAtTen", 12.0f, 10.0f, true},
                                           ShotCase{"TwelveAtFourteen", 12.0f, 14.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyLevel, ShooterBulletsFlyWithATracerAndCostFiveEach) {
    EnemyScript* enemy = Spawn(EnemyKind::Shooter, {0.0f, 0.0f, 10.0f}, 0.0f);
    bool sawBullet = false;
    bool flashed = false;
    int bulletsFired = 0;
    // Bullets and the muzzle flash may last only a few frames, so they are looked for after each
    // step and remembered once seen.
    for (int i = 0; i < 150; ++i) {  // 3 s
        Step();
        const auto bullets = engine.FindGameObjectsWithTag("Bullet");
        for (engine::GameObject* bullet : bullets)
            sawBullet = sawBullet || bullet->GetComponent<engine::LineRenderer>() != nullptr;
        flashed = flashed || enemy->gunLight->enabled();
        // NewSounds reports a sound object only the first time it meets it, so adding up the steps
        // counts each shot once.
        bulletsFired += Count(NewSounds(), "Sounds/Shoot");
    }
    EXPECT_TRUE(sawBullet);
    EXPECT_TRUE(flashed) << "the muzzle flash lights up";
    // With two shots or more, the lower bound below is at least 5, so a hero who was never hit
    // cannot pass.
    ASSERT_GE(bulletsFired, 2);
    const int lost = 100 - player->currentHealth;
    EXPECT_EQ(lost % 5, 0) << "each bullet that arrives costs 5";
    // With four shots, for example, a loss of 15 or 20 passes.
    EXPECT_GE(lost, 5 * (bulletsFired - 1)) << "every bullet but one still in flight arrives";
    EXPECT_LE(lost, 5 * bulletsFired);
}
