// The ray gun, spinners (lifetime, impacts, the slow-motion cut-in and its end)
// and breakable props.
#include <gtest/gtest.h>

#include "EnemyLevel.h"
#include "engine/core/Tags.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/DestroyCube.h"
#include "game/gameplay/enemies/GunShoot.h"
#include "game/gameplay/enemies/SpinnerDetection.h"
#include "game/gameplay/enemies/SpinnerScript.h"

using enemies::EnemyKind;

namespace {

/// Remembers when something first collided with its object.
class ImpactProbe final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ImpactProbe)

public:
    // Set on the first contact and not cleared again, so a test may look at it some steps later.
    bool hit = false;
    void OnCollisionEnter(const engine::Collision&) override { hit = true; }
};

// The box is 4 wide and high but only 0.3 deep along z, so it stands across the path of anything
// that moves along z.
engine::GameObject* Wall(engine::Engine& engine, glm::vec3 at, int layer) {
    engine::GameObject* wall = engine.CreateGameObject("Wall");
    wall->layer = layer;
    wall->transform().SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 0.3f};
    return wall;
}

}  // namespace

class RayGun : public EnemyLevel {
protected:
    /// A gun 8 m in front of the hero at chest height, aimed at it.
    GunShoot* Gun() {
        engine::GameObject* gun = engine.CreateGameObject("RayGun");
        gun->transform().SetPosition(HeroPosition() + glm::vec3(0.0f, 1.3f, 8.0f));
        // A yaw of 180 degrees points forward to -z, from the gun's place at hero z + 8 back to
        // the hero.
        gun->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        // Line and light start switched off, so a test that finds them on knows that the shot did
        // it.
        gun->AddComponent<engine::LineRenderer>()->SetEnabled(false);
        gun->AddComponent<engine::Light>()->SetEnabled(false);
        return gun->AddComponent<GunShoot>();
    }
};

TEST_F(RayGun, HitsTheHeroThroughAWallOffTheHeroLayer) {
    GunShoot* gun = Gun();
    // The wall stands halfway between gun and hero, on layer 0, which the gun's mask leaves out.
    Wall(engine, HeroPosition() + glm::vec3(0.0f, 1.3f, 4.0f), 0);
    Step();
    gun->Shoot();
    EXPECT_EQ(player->currentHealth, 99);
    EXPECT_TRUE(gun->gunLine->enabled());
    EXPECT_TRUE(gun->gunLight->enabled());
    // Position 1 is the far end of the line. A ray stopped by the wall would end near hero z + 4,
    // so an end below hero z + 1 shows that it passed through.
    EXPECT_LT(gun->gunLine->GetPosition(1).z, HeroPosition().z + 1.0f)
        << "the line ends at the hero";
    // No frame runs between these calls, so Shoot itself deals the damage at once and applies no
    // firing pause. One earlier shot and these 19 take the health from 100 to 80.
    for (int shot = 0; shot < 19; ++shot) gun->Shoot();
    EXPECT_EQ(player->currentHealth, 80) << "twenty shots at 1 each";
    gun->FinalShoot();
    // FinalShoot ends the burst. A quarter of a second of frames must be enough for the line and
    // the light to go out.
    Seconds(0.25);
    EXPECT_FALSE(gun->gunLine->enabled());
    EXPECT_FALSE(gun->gunLight->enabled());
}

TEST_F(RayGun, WithoutTheHeroInLineTheLineRunsTheFullRange) {
    GunShoot* gun = Gun();
    gun->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});  // facing away
    // This wall is 5 in front of the turned gun. Being on layer 0 it must not shorten the line,
    // which still has to end `range` away along the gun's forward axis.
    Wall(engine, gun->transform().position() + glm::vec3(0.0f, 0.0f, 5.0f), 0);
    Step();
    gun->Shoot();
    EXPECT_EQ(player->currentHealth, 100);
    const glm::vec3 end = gun->transform().position() + gun->transform().forward() * gun->range;
    EXPECT_LT(glm::distance(gun->gunLine->GetPosition(1), end), 0.01f);
    // The mask holds layer 8 alone, which is why walls on layer 0 do not count as hits.
    EXPECT_EQ(gun->shootableMask, engine::Tags::MaskOf(8));
}

TEST_F(EnemyLevel, TheHerosThrowLaunchesSpinnersThatEndByThemselves) {
    player->Throw();
    // No step runs after Throw, so the three spinners have to exist as soon as the call returns.
    const auto spinners = engine.FindGameObjectsWithTag("Spinner");
    ASSERT_EQ(spinners.size(), 3u);
    for (engine::GameObject* spinner : spinners)
        EXPECT_NE(spinner->GetComponent<SpinnerScript>(), nullptr);
    // Just over the three seconds that a spinner lives when it hits nothing; one that hits
    // something ends sooner or later within the same span.
    Seconds(3.05);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Spinner").empty());
}

TEST_F(EnemyLevel, ASpinnerThatHitsNothingIsGoneThreeSecondsAfterTheThrow) {
    // High above the city, where there is nothing to hit.
    engine::Ref<engine::GameObject> spinner = Spinner({0.0f, 300.0f, 0.0f}, {0.0f, 0.0f, 20.0f});
    // The two waits bracket the lifetime: still there at 2.9 seconds, gone at 3.02. The Ref turns
    // false once its object is destroyed, so it can be tested after the end.
    Seconds(2.9);
    EXPECT_TRUE(spinner);
    Seconds(0.12);
    EXPECT_FALSE(spinner);
}

TEST_F(EnemyLevel, ASpinnerThatHitsAWallIsGoneHalfASecondAfterTheImpact) {
    const glm::vec3 from = HeroPosition() + glm::vec3(0.0f, 1.5f, 3.0f);
    // The wall is 2 ahead of the start, which a spinner at 20 per second covers in about 0.1
    // seconds.
    auto* probe = Wall(engine, from + glm::vec3(0.0f, 0.0f, 2.0f), 0)->AddComponent<ImpactProbe>();
    engine::Ref<engine::GameObject> spinner = Spinner(from, {0.0f, 0.0f, 20.0f});
    // The limit of 100 steps turns a miss into a failed assertion instead of an endless loop.
    int steps = 0;
    while (!probe->hit && steps++ < 100) Step();
    ASSERT_TRUE(probe->hit);
    // Time counts from the step of the impact: 0.46 seconds later the spinner is still there, at
    // 0.52 it is gone.
    Seconds(0.46);
    EXPECT_TRUE(spinner);
    Seconds(0.06);
    EXPECT_FALSE(spinner);
}

struct PropCase {
    const char* kind;
};

class BreakableProps : public EnemyLevel, public ::testing::WithParamInterface<PropCase> {};

TEST_P(BreakableProps, ASpinnerBreaksThePropIntoPieces) {
    const nlohmann::json entry = {{"kind", GetParam().kind}, {"at", {3.0f, 8.0f}}};
    engine::Ref<engine::GameObject> prop =
        LevelSpawners::Spawn(engine, LevelEntry(entry, "test: things[0]"), nullptr);
    ASSERT_TRUE(prop);
    ASSERT_NE(prop->GetComponent<DestroyCube>(), nullptr);
    // This count includes the standing prop. Once the prop is gone, a higher count can only come
    // from objects made since, and the final check allows a lower one because the prop does not
    // return.
    const size_t before = engine.objectCount();
    Seconds(0.5);
    EXPECT_TRUE(prop) << "it stands until a spinner comes";
    // The spinner starts 4 in front of the prop and covers that in about 0.16 seconds, well inside
    // the half second that follows.
    Spinner(glm::vec3(3.0f, 0.5f, 4.0f), {0.0f, 0.0f, 25.0f});
    Seconds(0.5);
    EXPECT_FALSE(prop);
    EXPECT_GT(engine.objectCount(), before) << "its pieces lie about";
    Seconds(2.5);
    EXPECT_LE(engine.objectCount(), before) << "and are gone later";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BreakableProps,
                         ::testing::Values(PropCase{"crate"}, PropCase{"bin"}),
                         [](const auto& info) { return std::string(info.param.kind); });

class SlowMotionView : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        enemy = Spawn(EnemyKind::Brawler, {0.0f, 0.0f, 30.0f}, 0.0f);
        detection = enemy->gameObject().GetComponentInChildren<SpinnerDetection>();
        // Both cameras are looked up once, while the gameplay view is on; the cut-in later makes
        // the main camera's object inactive.
        mainCamera = engine.FindWithTag("MainCamera");
        cutIn = engine.Find("CameraX");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // pointers without checking them.
        ASSERT_TRUE(detection && mainCamera && cutIn);
        ASSERT_FALSE(CutInOn());
    }
    void TearDown() override { engine.time().timeScale = 1.0f; }

    /// A spinner that flies through the enemy's cut-in zone beside it, missing it.
    void Miss() {
        // The start is 6 to the side and 2.5 off in z. Flying along +x, the spinner keeps that 2.5
        // gap and passes the enemy.
        const glm::vec3 at = enemy->transform().position() + glm::vec3(-6.0f, 1.2f, 2.5f);
        Spinner(at, {30.0f, 0.0f, 0.0f});
        // Stops on the step where the cut-in begins, so callers can time from here. If no cut-in
        // comes, as with a dead enemy, it returns after 100 steps.
        for (int i = 0; i < 100 && !detection->viewing(); ++i) Step();
    }
    bool CutInOn() { return cutIn->GetComponent<engine::Camera>()->enabled(); }
    bool GameplayView() { return mainCamera->activeSelf() && !CutInOn(); }

    EnemyScript* enemy = nullptr;
    SpinnerDetection* detection = nullptr;
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> cutIn;
};

TEST_F(SlowMotionView, ASpinnerNearTheEnemyCutsToCameraXAtZeroPointTwo) {
    Miss();
    ASSERT_TRUE(detection->viewing());
    EXPECT_TRUE(CutInOn());
    EXPECT_FALSE(mainCamera->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f);
    EXPECT_FALSE(enemy->death) << "the spinner missed";
}

TEST_F(SlowMotionView, ReturnsWhenTheTimeScaleIsBackToOne) {
    Miss();
    // At a time scale of 0.2 this is only 0.2 seconds of game time, and far short of the five real
    // seconds, so the view must still be on.
    RealSeconds(1.0);
    ASSERT_FALSE(GameplayView());
    engine.time().timeScale = 1.0f;  // e.g. a result button, or an enemy's death
    Step();
    EXPECT_TRUE(GameplayView());
}

TEST_F(SlowMotionView, ReturnsAfterFiveRealSecondsWhileTheGameStaysSlow) {
    Miss();
    // The checks fall at 4.9 and 5.1 real seconds. Measured in game time, 5.1 seconds at scale 0.2
    // would be only about 1, so the limit must run on unscaled time.
    RealSeconds(4.9);
    EXPECT_FALSE(GameplayView());
    RealSeconds(0.2);
    EXPECT_TRUE(GameplayView());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f) << "the time scale is the deaths' business";
}

TEST_F(SlowMotionView, AfterASpinnerKillTheViewStillEndsFiveRealSecondsAfterTheCutIn) {
    // With no offset in z the spinner flies straight at the enemy, crossing the zone on its way.
    Spinner(enemy->transform().position() + glm::vec3(-6.0f, 1.2f, 0.0f), {30.0f, 0.0f, 0.0f});
    // Unscaled time of the cut-in, with -1 meaning not seen yet. Inside this test the name hides
    // the fixture's camera of the same name.
    double cutIn = -1.0;
    for (int i = 0; i < 200 && !enemy->death; ++i) {
        Step();
        if (cutIn < 0.0 && detection->viewing()) cutIn = engine.time().unscaledTime;
    }
    ASSERT_TRUE(enemy->death);
    ASSERT_GE(cutIn, 0.0) << "the spinner crossed the zone before it struck";
    // The kill has replaced the cut-in's 0.2 with its own 0.4. That is not a return to 1, so the
    // view stays on.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.4f);
    EXPECT_FALSE(GameplayView());
    while (!GameplayView() && engine.time().unscaledTime - cutIn < 10.0) Step();
    // The five seconds run from the cut-in; the kill that came after it does not restart them.
    EXPECT_NEAR(engine.time().unscaledTime - cutIn, 5.0, 0.05);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.4f) << "the kill's own reset comes later";
}

TEST_F(SlowMotionView, ADeadEnemysZoneIgnoresSpinners) {
    // The death must come before the spinner. Miss then runs through its 100 steps, and neither
    // the view nor the time scale may change.
    enemy->MagicDeath();
    Miss();
    EXPECT_FALSE(detection->viewing());
    EXPECT_TRUE(GameplayView());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}
