// The hero controller in a level: walking and turning, falling off a ledge,
// the curve jump, flight at the HUD's height, the idle dance and the spinners.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "HeroLevel.h"

namespace {
using engine::ui::Key;

float YawOf(const engine::Transform& transform) {
    return transform.eulerAngles().y;
}
}  // namespace

TEST_F(HeroLevel, TheHeroTurnsOnlyWhileTheStickIsPushed) {
    const glm::quat rest = controller->transform().rotation();
    const glm::vec3 start = HeroPosition();
    Seconds(1.0);
    EXPECT_EQ(controller->transform().rotation(), rest);
    EXPECT_NEAR(glm::length(HeroPosition() - start), 0.0f, 1e-4f);

    Hold(Key::D, true);  // right: the hero walks to the rig's right and turns to face it
    Seconds(1.0);
    Hold(Key::D, false);
    Step();  // the stick lets go with the next frame
    EXPECT_NEAR(YawOf(controller->transform()), 90.0f, 2.0f);
    EXPECT_GT(HeroPosition().x - start.x, 4.0f);  // about 5 units per second
    EXPECT_LT(HeroPosition().x - start.x, 5.1f);
    const glm::quat turned = controller->transform().rotation();
    Seconds(0.5);
    EXPECT_EQ(controller->transform().rotation(), turned);
}

TEST_F(HeroLevel, WalkingOffALedgeFallsFasterByTwiceGravityEachStep) {
    const float ground = HeroPosition().y;                     // settled on the plaza it spawned on
    controller->transform().SetPosition({0.0f, 20.0f, 0.0f});  // nothing below but the plaza
    player->anim->SetBool("Jump", false);
    Step();
    EXPECT_FALSE(controller->PlayerOnTheGrounded);
    EXPECT_TRUE(player->anim->GetBool("Jump"));
    const float perStep = 2.0f * controller->Gravity * kStep;
    for (int i = 0; i < 20; ++i) {
        const float before = controller->FullSpeed;
        const float height = HeroPosition().y;
        Step();
        EXPECT_NEAR(controller->FullSpeed, before - perStep, 1e-4f) << "step " << i;
        EXPECT_NEAR(HeroPosition().y, height + controller->FullSpeed * kStep, 1e-3f)
            << "step " << i;
    }
    Seconds(3.0);  // lands on the plaza and stops falling
    EXPECT_TRUE(controller->PlayerOnTheGrounded);
    EXPECT_NEAR(HeroPosition().y, ground, 0.05f);
}

TEST_F(HeroLevel, TheJumpLastsTwoAndAHalfSecondsAndCannotRestart) {
    controller->ButtonJump();
    ASSERT_TRUE(controller->CharInJump);
    int steps = 0;
    float highest = 0.0f;
    while (controller->CharInJump && steps < 500) {
        Step();
        ++steps;
        highest = std::max(highest, HeroPosition().y);
        if (steps == 40) {
            const float timer = controller->Timer;
            controller->ButtonJump();  // airborne and jumping: refused
            EXPECT_EQ(controller->Timer, timer);
        }
    }
    // The curve is read twice per step: 1 / (2 x 0.02 / 5) = 125 steps, ended by the next read.
    EXPECT_NEAR(steps, 126, 1);
    EXPECT_GT(highest, 3.0f);
    Seconds(1.0);
    EXPECT_TRUE(controller->PlayerOnTheGrounded);
}

TEST_F(HeroLevel, FlyingPinsTheHeightToTheHudAndMovesTenTimesFaster) {
    controller->transform().SetPosition({0.0f, 6.0f, 0.0f});
    Step();
    ASSERT_FALSE(controller->PlayerOnTheGrounded);
    hud->OnFly();
    ASSERT_TRUE(hud->flying);
    EXPECT_TRUE(player->anim->GetBool("Fly"));
    const float held = hud->flyPostion;
    Hold(Key::W, true);
    Steps(2);  // the stick follows the key from the next frame
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 before = HeroPosition();
        Step();
        EXPECT_NEAR(HeroPosition().y, held, 1e-4f);
        EXPECT_NEAR(HeroPosition().z - before.z, 5.0f * 10.0f * kStep, 1e-3f);
    }
    Hold(Key::W, false);
}

struct FlightCase {
    const char* name;
    float from;  // height where flight starts
    bool up, down;
    float seconds;
    float expected;  // flight height at the end
};

class Flight : public HeroLevel, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(Flight, RiseAndSinkMoveTheFlightHeightUpToThirty) {
    const FlightCase& c = GetParam();
    controller->transform().SetPosition({0.0f, c.from, 0.0f});
    controller->FullSpeed = 0.0f;
    hud->flyPostion = c.from;
    hud->OnFly();
    hud->isUp = c.up;
    hud->isDown = c.down;
    float previous = hud->flyPostion;
    for (int i = 0; i < static_cast<int>(c.seconds / kStep + 0.5f); ++i) {
        Step();
        // The hero is held where the HUD's height stood when the controller stepped.
        EXPECT_NEAR(HeroPosition().y, previous, 1e-3f);
        previous = hud->flyPostion;
    }
    EXPECT_NEAR(hud->flyPostion, c.expected, 1e-3f);
    EXPECT_TRUE(hud->flying);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, Flight,
    ::testing::Values(FlightCase{"RiseStopsAtThirty", 25.0f, true, false, 1.0f, 30.0f},
                      FlightCase{"RiseTenPerSecond", 10.0f, true, false, 0.5f, 15.0f},
                      FlightCase{"SinkTenPerSecond", 20.0f, false, true, 0.5f, 15.0f},
                      FlightCase{"BothCancel", 12.0f, true, true, 1.0f, 12.0f},
                      FlightCase{"HoversWithoutButtons", 8.0f, false, false, 1.0f, 8.0f},
                      FlightCase{"AboveThirtyPulledDown", 40.0f, false, false, 0.04f, 30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroLevel, FlightEndsOnlyBySinkingOntoTheGround) {
    controller->transform().SetPosition({0.0f, 3.0f, 0.0f});
    Step();
    hud->OnFly();
    EXPECT_FALSE(hud->punchBtn->gameObject().activeSelf());
    EXPECT_TRUE(hud->flyUpBtn->gameObject().activeSelf());
    hud->isDown = true;
    Seconds(0.25);  // just above the street
    hud->isDown = false;
    hud->flyPostion = 0.0f;  // hovering at ground level, sink released
    Seconds(0.5);
    EXPECT_TRUE(controller->PlayerOnTheGrounded);
    EXPECT_TRUE(hud->flying);
    EXPECT_FALSE(hud->flyBtn->gameObject().activeSelf());

    hud->isDown = true;
    Step();
    EXPECT_FALSE(hud->flying);
    EXPECT_FALSE(hud->isDown);
    EXPECT_FALSE(player->anim->GetBool("Fly"));
    EXPECT_TRUE(hud->punchBtn->gameObject().activeSelf());
    EXPECT_FALSE(hud->flyDownBtn->gameObject().activeSelf());
}

TEST_F(HeroLevel, TheFlyButtonShowsOnlyWhileAirborne) {
    EXPECT_FALSE(hud->flyBtn->gameObject().activeSelf());
    controller->ButtonJump();
    Seconds(0.3);
    EXPECT_TRUE(hud->flyBtn->gameObject().activeSelf());
    EXPECT_NEAR(hud->flyPostion, HeroPosition().y, 0.2f);
    Seconds(3.0);
    EXPECT_FALSE(hud->flyBtn->gameObject().activeSelf());
}

struct DanceCase {
    const char* name;
    Key key;
    bool stillDances;  // a short push 6.5 s into the level, then 1 s more of standing
};

class IdleDance : public HeroLevel, public ::testing::WithParamInterface<DanceCase> {};

TEST_P(IdleDance, StartsAfterSevenSecondsAndOnlyRightOrForwardResetsIt) {
    Seconds(6.0);  // 6.5 s into the level
    EXPECT_FALSE(player->anim->GetBool("Dance"));
    Hold(GetParam().key, true);
    Step();
    Step();
    Hold(GetParam().key, false);
    Seconds(1.0);
    EXPECT_EQ(player->anim->GetBool("Dance"), GetParam().stillDances);
}

INSTANTIATE_TEST_SUITE_P(Stick, IdleDance,
                         ::testing::Values(DanceCase{"Right", Key::D, false},
                                           DanceCase{"Forward", Key::W, false},
                                           DanceCase{"Left", Key::A, true},
                                           DanceCase{"Back", Key::S, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroLevel, DancingStartsFromIdleAndAPunchStopsIt) {
    Seconds(7.3);
    EXPECT_TRUE(player->anim->GetBool("Dance"));
    Seconds(0.3);
    EXPECT_EQ(State(), "Dance");
    player->Punch();
    Seconds(0.2);
    EXPECT_EQ(player->currentState, HulkAnimationStates::Punch);
    EXPECT_FALSE(player->anim->GetBool("Dance"));
    EXPECT_EQ(player->timer, 0.0f);
}

TEST_F(HeroLevel, EachThrowLaunchesThreeSpinnersFifteenTimes) {
    std::set<uint64_t> launched;  // spinners end by themselves 3 s after the throw
    for (int thrown = 1; thrown <= 16; ++thrown) {
        player->animate();
        Seconds(0.9);
        for (engine::GameObject* spinner : engine.FindGameObjectsWithTag("Spinner"))
            launched.insert(spinner->InstanceId());
        const size_t expected = static_cast<size_t>(std::min(thrown, 15) * 3);
        EXPECT_EQ(launched.size(), expected) << "throw " << thrown;
    }
    EXPECT_EQ(player->spinnerNumber, 0.0f);
    EXPECT_NE(State(), "Throw");
}

TEST_F(HeroLevel, SpinnersFlyAlongTheHerosFacing) {
    player->animate();
    Seconds(0.6);
    const auto spinners = engine.FindGameObjectsWithTag("Spinner");
    ASSERT_EQ(spinners.size(), 3u);
    const glm::vec3 hero = HeroPosition();
    for (engine::GameObject* spinner : spinners)
        EXPECT_GT(spinner->transform().position().z - hero.z, 2.0f);
}

TEST_F(HeroLevel, MoveToHoldsTheHeroThenPlacesItThenLetsGo) {
    controller->StartCoroutine(controller->MoveTo({20.0f, 0.0f, 20.0f}));
    EXPECT_TRUE(RunPlayerController::DontMove);
    Hold(Key::W, true);  // held input does not move the hero meanwhile
    Steps(4);
    EXPECT_TRUE(RunPlayerController::DontMove);
    EXPECT_NEAR(HeroPosition().z, 0.0f, 1e-4f);
    Steps(2);  // 0.12 s: placed
    EXPECT_NEAR(HeroPosition().x, 20.0f, 1e-4f);
    EXPECT_NEAR(HeroPosition().z, 20.0f, 1e-4f);
    EXPECT_TRUE(RunPlayerController::DontMove);
    Steps(7);  // two waits of 0.1 s, each ending on a frame: free again by 0.26 s
    EXPECT_FALSE(RunPlayerController::DontMove);
    Steps(5);
    Hold(Key::W, false);
    EXPECT_GT(HeroPosition().z, 20.2f);
}
