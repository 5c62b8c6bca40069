// Moving effects: one report per launch, stop at the hit, no tunnelling,
// relaunch from the start pose, contacts of the projectile's own collider.
#include "EffectsFixture.h"

namespace effects_test {
namespace {

// A projectile launched from 1 m above the hero along +Z. At 20 m/s and 0.02 s a frame it moves
// 0.4 m per frame.
class MovingEffectTest : public EffectsTest {
protected:
    MovingEffectTest() {
        shot = EffectObject<MovingEffect>("Fireball", {0.0f, 1.0f, 0.0f});
        shot->speed = 20.0f;
        GameObject* look = engine.CreateGameObject("Ball", &shot->gameObject());
        shot->model = look;
    }
    Hooked<MovingEffect>* shot;
};

// The wall's near face is at 10 - 0.5 = 9.5, reached after 0.475 s in the 24th frame. The
// remaining frames show that the shot stays there and does not report again.
TEST_F(MovingEffectTest, ReportsItsCollisionOnceAndStopsThere) {
    Wall("Wall", {0.0f, 1.0f, 10.0f});
    shot->gameObject().SetActive(true);
    Frames(10);  // 0.2 s: 4 m out
    EXPECT_TRUE(shot->moving());
    EXPECT_NEAR(shot->transform().position().z, 4.0f, 1e-3f);
    EXPECT_TRUE(shot->calls.empty());
    Frames(40);
    ASSERT_EQ(shot->calls.size(), 1u);
    EXPECT_EQ(shot->calls[0].object, "Wall");
    EXPECT_NEAR(shot->calls[0].point.z, 9.5f, 1e-3f);
    EXPECT_TRUE(shot->handledFirst[0]) << "the hook runs after the blast is shown";
    EXPECT_FALSE(shot->moving());
    EXPECT_NEAR(shot->transform().position().z, 9.5f, 1e-3f);
    EXPECT_FALSE(shot->model->activeSelf());
    EXPECT_TRUE(shot->impact->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(shot->hitCount(), 1);
}

TEST_F(MovingEffectTest, AFastShotDoesNotPassAThinWall) {
    Wall("Sheet", {0.0f, 1.0f, 7.0f}, {4.0f, 4.0f, 0.05f});
    // The steps end at z 6 and 12, while the sheet fills only 6.975 to 7.025. A test of the end
    // positions alone would miss it, so the path between them has to be checked.
    shot->speed = 300.0f;  // 6 m per step
    shot->gameObject().SetActive(true);
    Frames(5);
    ASSERT_EQ(shot->calls.size(), 1u);
    EXPECT_EQ(shot->calls[0].object, "Sheet");
    EXPECT_LT(shot->transform().position().z, 7.0f);
}

// Once launched, the shot flies in world space, although its object is a child of the hero. The
// hero's pose counts again at the next switch-on.
TEST_F(MovingEffectTest, EachSwitchOnRelaunchesFromTheStartPoseAndTheHeroDoesNotDragIt) {
    shot->deactivateAfter = 1.0f;
    shot->gameObject().SetActive(true);
    Frames(10);
    hero->transform().SetPosition({30.0f, 0.0f, 0.0f});  // the hero walks off
    Frames(1);
    EXPECT_NEAR(shot->transform().position().x, 0.0f, 1e-3f);
    // 11 frames × 0.4 m = 4.4 m, with x unchanged although the parent moved 30 m.
    EXPECT_NEAR(shot->transform().position().z, 4.4f, 1e-3f);
    // 51 frames in all, 1.02 s, just past the limit.
    Frames(40);
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "off after 1 s";

    hero->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // now facing +X
    shot->gameObject().SetActive(true);
    // Checked before a frame runs: switching on puts the local start pose back.
    EXPECT_EQ(shot->transform().localPosition, glm::vec3(0.0f, 1.0f, 0.0f));
    Frames(5);
    // From the hero at x 30, facing +X: 5 × 0.4 = 2 m further.
    EXPECT_NEAR(shot->transform().position().x, 32.0f, 1e-3f);
    EXPECT_NEAR(shot->transform().position().z, 0.0f, 1e-3f);
}

// The enemy's box begins at x 0.4, so the shot's centre line at x 0 passes it. The trigger's 0.6 m
// radius reaches it at about z 5.35.
TEST_F(MovingEffectTest, ItsTriggerHitsABodyBesideItsPathButNeverItsOwnHero) {
    // The hero's body surrounds the launch point; an enemy stands 0.6 m off the line.
    hero->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* enemy = Wall("Enemy", {0.6f, 1.0f, 6.0f}, glm::vec3(0.4f));
    enemy->AddComponent<Rigidbody>()->useGravity = false;
    auto* body = shot->gameObject().AddComponent<Rigidbody>();
    // Kinematic, so the effect moves the body and physics forces do not.
    body->isKinematic = true;
    auto* reach = shot->gameObject().AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 0.6f;

    shot->gameObject().SetActive(true);
    Frames(30);
    // The trigger overlaps the hero from the start: the radii add up to 1.1 m and the centres are
    // 1 m apart. Exactly one call shows that this contact was left out.
    ASSERT_EQ(shot->calls.size(), 1u);
    EXPECT_EQ(shot->calls[0].object, "Enemy");
    EXPECT_FALSE(shot->moving());
    EXPECT_LT(shot->transform().position().z, 6.0f);
}

}  // namespace
}  // namespace effects_test
