// The HUD and the camera rig: every button acts on pointer-down, the flight
// buttons hold while pressed, and the rig turns and tilts per frame.
#include <gtest/gtest.h>

#include <functional>

#include "HeroLevel.h"
#include "game/gameplay/hero/CameraHandle.h"

namespace {
using engine::ui::Key;
}

// One row per HUD button: the situation that makes it visible, and a predicate that tells whether
// the press took effect.
struct ButtonCase {
    const char* name;
    const char* path;
    bool airborne;  // the hero is in the air first (the fly button shows only then)
    bool flying;    // flight is on first (rise and sink show only then)
    // Takes the base fixture because HudButton is declared only after this struct; predicates that
    // need its re-exported helpers cast down to it.
    std::function<bool(HeroLevel&, GamePanel&, PlayerScript&)> acted;
};

// The using declarations make two protected helpers of the base public, so the predicates, which
// are not members, can call them.
class HudButton : public HeroLevel, public ::testing::WithParamInterface<ButtonCase> {
public:
    using HeroLevel::PanelShowing;
    using HeroLevel::State;
};

TEST_P(HudButton, ActsOnPointerDown) {
    const ButtonCase& c = GetParam();
    if (c.airborne || c.flying) {
        controller->transform().SetPosition({0.0f, 8.0f, 0.0f});
        // The controller needs a step in the air to notice that the hero has left the ground,
        // before flight is switched on.
        Step();
    }
    if (c.flying) hud->OnFly();
    // Gives the HUD a frame to show the buttons that belong to the new situation before one of
    // them is pressed.
    Step();
    Press(c.path);
    // The outcome is checked while the pointer is still down, so a button that acted only on
    // release would fail.
    Steps(8);  // held down, never released
    EXPECT_TRUE(c.acted(*this, *hud, *player)) << c.path;
    Release();
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudButton,
    ::testing::Values(
        ButtonCase{"Pause", "GamePanel/pauseBtn", false, false,
                   [](HeroLevel& l, GamePanel&, PlayerScript&) {
                       // The cast is valid because the test passes itself, and its class derives
                       // from HudButton.
                       return static_cast<HudButton&>(l).PanelShowing("PausePanel");
                   }},
        ButtonCase{"Punch", "GamePanel/punchBtn", false, false,
                   [](HeroLevel& l, GamePanel&, PlayerScript&) {
                       return static_cast<HudButton&>(l).State() == "Punch";
                   }},
        ButtonCase{"Kick", "GamePanel/kickBtn", false, false,
                   [](HeroLevel& l, GamePanel&, PlayerScript&) {
                       return static_cast<HudButton&>(l).State() == "Kick";
                   }},
        ButtonCase{"Throw", "GamePanel/topBtn", false, false,
                   [](HeroLevel& l, GamePanel&, PlayerScript&) {
                       return static_cast<HudButton&>(l).State() == "Throw";
                   }},
        ButtonCase{"Fire", "GamePanel/fireBtn", false, false,
                   [](HeroLevel& l, GamePanel&, PlayerScript&) {
                       return static_cast<HudButton&>(l).State() == "Attack2";
                   }},
        ButtonCase{"Jump", "GamePanel/jumpBtn", false, false,
                   [](HeroLevel&, GamePanel&, PlayerScript&) {
                       // The predicate is not handed the controller, so it goes through the static
                       // instance.
                       return RunPlayerController::instance->CharInJump;
                   }},
        ButtonCase{"Fly", "GamePanel/flyBtn", true, false,
                   [](HeroLevel&, GamePanel& hud, PlayerScript& hero) {
                       // Both sides must agree: the HUD's flag and the animator's parameter.
                       return hud.flying && hero.anim->GetBool("Fly");
                   }},
        ButtonCase{"Rise", "GamePanel/flyUpBtn", true, true,
                   [](HeroLevel&, GamePanel& hud, PlayerScript&) { return hud.isUp; }},
        ButtonCase{"Sink", "GamePanel/flyDownBtn", true, true,
                   [](HeroLevel&, GamePanel& hud, PlayerScript&) { return hud.isDown; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroLevel, RiseAndSinkStopWhenTheirButtonIsReleased) {
    // A height of 8 leaves room to sink for a few steps; touching the ground while sinking would
    // end the flight and clear the flag without any release.
    controller->transform().SetPosition({0.0f, 8.0f, 0.0f});
    Step();
    hud->OnFly();
    Step();
    for (const char* path : {"GamePanel/flyUpBtn", "GamePanel/flyDownBtn"}) {
        Press(path);
        Step();
        // One check serves both buttons, so it accepts either flag; after the release both must be
        // off.
        EXPECT_TRUE(hud->isUp || hud->isDown) << path;
        Release();
        Step();
        EXPECT_FALSE(hud->isUp) << path;
        EXPECT_FALSE(hud->isDown) << path;
    }
}

TEST_F(HeroLevel, TheJumpButtonAsksForThePoseEvenWhenTheJumpIsRefused) {
    controller->transform().SetPosition({0.0f, 8.0f, 0.0f});
    Step();
    // The step in the air has already raised this flag, since leaving the ground sets it too. It
    // is cleared here, and no step runs before the check, so only the button's handler can set it
    // again.
    player->anim->SetBool("Jump", false);
    hud->OnJump();
    EXPECT_FALSE(controller->CharInJump);
    EXPECT_TRUE(player->anim->GetBool("Jump"));
}

TEST_F(HeroLevel, FlyingSwapsTheActionButtonsForRiseAndSink) {
    const auto shown = [this](const engine::Ref<GameButton>& b) {
        return b->gameObject().activeSelf();
    };
    // Flight comes first, so the second pass also proves that the action buttons return. The flag
    // is set directly and the swap is called by hand, without running a frame. The fly button is
    // left out because it depends on being airborne.
    for (bool flying : {true, false}) {
        hud->flying = flying;
        hud->flyFunction();
        for (auto* b : {&hud->fireBtn, &hud->jumpBtn, &hud->punchBtn, &hud->kickBtn, &hud->topBtn})
            EXPECT_EQ(shown(*b), !flying) << (*b)->gameObject().name;
        for (auto* b : {&hud->flyUpBtn, &hud->flyDownBtn})
            EXPECT_EQ(shown(*b), flying) << (*b)->gameObject().name;
    }
}

TEST_F(HeroLevel, TheCameraRigTurnsThreeDegreesPerFrameAndTiltsNoMoreThanThirtyFive) {
    auto* rig = engine.FindObjectOfType<CameraHandle>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->currentTarget.get(), &controller->gameObject());
    Hold(Key::Right, true);
    // The stick follows the key only from the next frame, so the turn is measured once it is under
    // way.
    Frames(2);
    const float before = rig->transform().eulerAngles().y;
    Frames(10);  // frames, whatever their length
    // A frame of 0.1 s must turn the rig no further than a short one: 11 frames x 3 degrees = 33.
    // Scaled by time, it would count as six frames of 1/60 s and the total would be 48.
    engine.RunFrame(0.1);
    const float after = rig->transform().eulerAngles().y;
    Hold(Key::Right, false);
    EXPECT_NEAR(after - before, 33.0f, 1e-2f);

    Hold(Key::Up, true);
    Frames(100);
    EXPECT_EQ(rig->pivotClamp, -35.0f);
    // Euler angles are read back in the range 0 to 360, so a tilt of -35 appears as 325.
    EXPECT_NEAR(rig->Pivot->transform().localEulerAngles().x, 360.0f - 35.0f, 1e-2f);
    Hold(Key::Up, false);
    Hold(Key::Down, true);
    // The tilt has to cross the whole range here, 70 degrees from -35 to 35, and then stop at the
    // limit.
    Frames(100);
    EXPECT_EQ(rig->pivotClamp, 35.0f);
    Hold(Key::Down, false);
    Frames(2);
    EXPECT_EQ(rig->pivotClamp, 35.0f);  // the tilt stays where the stick left it

    controller->transform().SetPosition({3.0f, 0.0f, 4.0f});
    Frames(1);
    // An exact comparison: the rig takes over the hero's position within one frame, with no
    // smoothing lag.
    EXPECT_EQ(rig->transform().position(), HeroPosition());
}

TEST_F(HeroLevel, TheHeroWalksAlongTheRigsFacing) {
    auto* rig = engine.FindObjectOfType<CameraHandle>();
    // With the rig unturned, forward is +Z. A quarter turn makes the same key walk along +X, so z
    // must hardly change while x grows by almost 5 units in the second.
    rig->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // the camera looks along +X
    const glm::vec3 start = HeroPosition();
    Hold(Key::W, true);
    Seconds(1.0);
    Hold(Key::W, false);
    const glm::vec3 moved = HeroPosition() - start;
    EXPECT_GT(moved.x, 4.0f);
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
}

namespace {
/// The element's rectangle on screen: bottom-left and top-right corners.
std::pair<glm::vec2, glm::vec2> ScreenBox(const engine::GameObject& element) {
    const auto& rect = *element.GetComponent<engine::ui::RectTransform>();
    const engine::Rect local = rect.rect();
    const glm::vec2 a = engine::ui::LocalPointToScreenPoint(rect, local.min());
    const glm::vec2 b = engine::ui::LocalPointToScreenPoint(rect, local.max());
    // Sorting per axis keeps the first corner at the bottom left even if the mapping to the screen
    // flips an axis, which the overlap test relies on.
    return {glm::min(a, b), glm::max(a, b)};
}
}  // namespace

TEST_F(HeroLevel, TheHudsControlsAreBigEnoughAndNeverOverlap) {
    EXPECT_EQ(engine::ui::tools::CheckTouchTargetsAndTextSizes(hud->gameObject()),
              std::vector<std::string>{});
    engine::ui::Find(engine)->RefreshLayout();
    // On the ground, and in flight (the rise and sink buttons replace the action buttons).
    for (bool flying : {false, true}) {
        hud->flying = flying;
        hud->flyFunction();
        // The fly button is forced on in both passes, so the layout is checked with the most
        // buttons that can show together.
        hud->flyBtn->gameObject().SetActive(true);  // airborne: it shows in flight too
        std::vector<const engine::GameObject*> controls;
        for (auto* button : hud->gameObject().GetComponentsInChildren<GameButton>())
            controls.push_back(&button->gameObject());
        for (auto* stick : hud->gameObject().GetComponentsInChildren<engine::ui::Joystick>())
            controls.push_back(&stick->gameObject());
        // On the ground there are five action buttons, pause and fly, plus two sticks: 9. In
        // flight, rise and sink replace the five, which gives 6. A control added to the HUD
        // changes these counts.
        EXPECT_EQ(controls.size(), flying ? 6u : 9u);  // with the two sticks
        // Starting j after i visits each pair once and never compares a control with itself: 36
        // pairs on the ground, 15 in flight.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto [a0, a1] = ScreenBox(*controls[i]);
                const auto [b0, b1] = ScreenBox(*controls[j]);
                // Two boxes are apart as soon as one axis separates them; edges that merely touch
                // do not count as an overlap.
                const bool apart = a1.x <= b0.x || b1.x <= a0.x || a1.y <= b0.y || b1.y <= a0.y;
                EXPECT_TRUE(apart) << controls[i]->name << " overlaps " << controls[j]->name;
            }
    }
}
