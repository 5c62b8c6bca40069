// The on-screen stick: touches, the mouse and the keyboard.
#include "UiFixture.h"

namespace uitest {
namespace {

using ui::TouchPhase;

// Drives an on-screen stick by touch, mouse and keyboard and reads back its direction, its held
// state and the place of its handle. A test builds the stick with MakeStick, writes the input
// state, runs a frame and then checks, because input takes effect in the frame. The direction is
// the offset from the centre divided by the radius of 150, with +Y up and a length of at most 1.
// Two tables run the same steps over many drags and key sets, and both end with a release that
// must bring the stick back to zero.
class JoystickTest : public UiTest {
protected:
    /// A stick with a 300 x 300 background (radius 150) centred at canvas (-600, -200).
    ui::Joystick* MakeStick(const std::string& tag = "Untagged", float deadZone = 0.0f) {
        GameObject* area = &MakeImage("stick", canvas_, {-600, -200}, {400, 400})->gameObject();
        // The tag selects the keys: "MoveBar" listens to WASD, "ShootBar" to the arrows and
        // "Untagged" to neither.
        area->SetTag(tag);
        auto* stick = area->AddComponent<ui::Joystick>();
        GameObject* back = &MakeImage("background", area, {0, 0}, {300, 300})->gameObject();
        // The background and the handle let touches through, so a press on them reaches the larger
        // area that carries the stick.
        back->GetComponent<ui::Image>()->raycastTarget = false;
        GameObject* knob = &MakeImage("handle", back, {0, 0}, {120, 120})->gameObject();
        knob->GetComponent<ui::Image>()->raycastTarget = false;
        stick->background = back->GetComponent<ui::RectTransform>();
        stick->handle = knob->GetComponent<ui::RectTransform>();
        // A share of the radius, not a distance: 0.2 means 0.2 x 150 = 30 units.
        stick->deadZone = deadZone;
        return stick;
    }
    void PressKeys(const std::vector<ui::Key>& keys) {
        // Clears the keys of an earlier call first, so an empty list releases everything.
        for (auto& k : ui_.input().keys) k = {};
        for (ui::Key k : keys) ui_.input().key(k) = {true, true, false};
    }
};

struct DragCase {
    const char* what;
    glm::vec2 offset;  // from the stick's centre, canvas units (+Y up)
    float deadZone;
    // Also gives the expected handle position when multiplied by 150.
    glm::vec2 expected;
};

class StickDrag : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(StickDrag, ValueIsTheOffsetOverTheRadius) {
    const DragCase c = GetParam();
    ui::Joystick* stick = MakeStick("Untagged", c.deadZone);
    // Pressing at the exact centre already holds the stick, before there is any offset.
    Frame({Finger(1, Screen(-600, -200), TouchPhase::Began)});
    EXPECT_TRUE(stick->held());
    Frame({Finger(1, Screen(-600 + c.offset.x, -200 + c.offset.y), TouchPhase::Moved)});
    EXPECT_NEAR(stick->horizontal(), c.expected.x, 1e-4f);
    EXPECT_NEAR(stick->vertical(), c.expected.y, 1e-4f);
    const glm::vec2 handle = stick->handle->anchoredPosition;
    // The handle shows the resulting value, not the finger: it stops at 150 units when the finger
    // goes further and stays in the middle inside the dead zone.
    EXPECT_NEAR(handle.x, c.expected.x * 150.0f, 1e-2f);
    EXPECT_NEAR(handle.y, c.expected.y * 150.0f, 1e-2f);
    // The finger lifts where it was, away from the centre, so the zeros below come from the
    // release itself.
    Frame({Finger(1, Screen(-600 + c.offset.x, -200 + c.offset.y), TouchPhase::Ended)});
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->direction(), glm::vec2(0.0f));
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0.0f));
}

// (300, 300) is (2, 2) in radii and is cut to length 1 along its direction, not per axis, giving
// 0.70711 twice. With a dead zone of 0.2, 15 / 150 = 0.1 reads as 0, while 45 / 150 = 0.3 stays
// 0.3 and is not stretched to start from 0 at the zone's edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickDrag,
    ::testing::Values(DragCase{"half right", {75, 0}, 0.0f, {0.5f, 0.0f}},
                      DragCase{"up is positive", {0, 120}, 0.0f, {0.0f, 0.8f}},
                      DragCase{"diagonal inside", {60, -90}, 0.0f, {0.4f, -0.6f}},
                      DragCase{"beyond the radius", {450, 0}, 0.0f, {1.0f, 0.0f}},
                      DragCase{"beyond diagonally", {300, 300}, 0.0f, {0.70711f, 0.70711f}},
                      DragCase{"inside the dead zone", {15, 0}, 0.2f, {0.0f, 0.0f}},
                      DragCase{"past the dead zone", {45, 0}, 0.2f, {0.3f, 0.0f}}),
    ByWhat());

TEST_F(JoystickTest, StickAndButtonHeldByTwoFingers) {
    ui::Joystick* stick = MakeStick();
    int punches = 0;
    MakeButton("punch", canvas_, {600, -200}, {200, 200}, &punches);
    Frame({Finger(1, Screen(-600, -200), TouchPhase::Began)});
    Frame({Finger(1, Screen(-500, -200), TouchPhase::Moved),
           Finger(2, Screen(600, -200), TouchPhase::Began)});
    // The offset is now (100, 100), or 0.667 on both axes. Its length of 0.943 is still under 1,
    // so nothing is cut. Finger 2 lifts in the same frame and must click the button without
    // disturbing the stick.
    Frame({Finger(1, Screen(-500, -100), TouchPhase::Moved),
           Finger(2, Screen(600, -200), TouchPhase::Ended)});
    EXPECT_EQ(punches, 1);
    EXPECT_TRUE(stick->held());
    EXPECT_NEAR(stick->horizontal(), 100.0f / 150.0f, 1e-4f);
    EXPECT_NEAR(stick->vertical(), 100.0f / 150.0f, 1e-4f);
    // A second finger landing on the held stick does not take it over.
    Frame({Finger(1, Screen(-500, -100), TouchPhase::Stationary),
           Finger(3, Screen(-700, -200), TouchPhase::Began)});
    // Finger 3 is 100 units left of the centre, so a takeover would show as -0.667.
    EXPECT_NEAR(stick->horizontal(), 100.0f / 150.0f, 1e-4f);
    // Finger 3 is still down on the stick but does not inherit it when the first finger lifts.
    Frame({Finger(1, Screen(-500, -100), TouchPhase::Ended),
           Finger(3, Screen(-700, -200), TouchPhase::Stationary)});
    EXPECT_FALSE(stick->held());
}

TEST_F(JoystickTest, MouseDragDrivesItToo) {
    ui::Joystick* stick = MakeStick("ShootBar");
    ui_.input().mousePresent = true;
    ui_.input().mousePosition = Screen(-600, -200);
    // The flags are held, just pressed and just released, so a drag takes three steps: press, hold
    // while moving, release.
    ui_.input().mouseButtons[0] = {true, true, false};
    Frame();
    ui_.input().mouseButtons[0] = {true, false, false};
    // 75 units below the centre, hence -75 / 150 = -0.5.
    ui_.input().mousePosition = Screen(-600, -275);
    Frame();
    EXPECT_TRUE(stick->held());
    EXPECT_NEAR(stick->vertical(), -0.5f, 1e-4f);
    ui_.input().mouseButtons[0] = {false, false, true};
    Frame();
    EXPECT_FALSE(stick->held());
}

struct KeyCase {
    const char* what;
    const char* tag;
    std::vector<ui::Key> keys;
    glm::vec2 expected;
    // Kept apart from the direction because opposite keys cancel to zero and still count as
    // holding the stick.
    bool held;
};

class StickKeys : public JoystickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StickKeys, KeyboardDrivesTheTaggedStick) {
    const KeyCase c = GetParam();
    ui::Joystick* stick = MakeStick(c.tag);
    PressKeys(c.keys);
    Frame();
    EXPECT_NEAR(stick->horizontal(), c.expected.x, 1e-4f);
    EXPECT_NEAR(stick->vertical(), c.expected.y, 1e-4f);
    EXPECT_EQ(stick->held(), c.held);
    // Releasing the keys is enough to reset the stick; no touch is involved.
    PressKeys({});
    Frame();
    EXPECT_EQ(stick->direction(), glm::vec2(0.0f));
    EXPECT_FALSE(stick->held());
}

using K = ui::Key;
// S and D together point to (1, -1) and are shortened to length 1, so a diagonal is no stronger
// than a single key. The "ignores" rows press a key that belongs to the other stick and expect no
// reaction.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickKeys,
    ::testing::Values(
        KeyCase{"move W", "MoveBar", {K::W}, {0, 1}, true},
        KeyCase{"move A", "MoveBar", {K::A}, {-1, 0}, true},
        KeyCase{"move S and D", "MoveBar", {K::S, K::D}, {0.70711f, -0.70711f}, true},
        KeyCase{"move A and D cancel but hold", "MoveBar", {K::A, K::D}, {0, 0}, true},
        KeyCase{"move ignores arrows", "MoveBar", {K::Up}, {0, 0}, false},
        KeyCase{"shoot left", "ShootBar", {K::Left}, {-1, 0}, true},
        KeyCase{"shoot up and right", "ShootBar", {K::Up, K::Right}, {0.70711f, 0.70711f}, true},
        KeyCase{"shoot ignores WASD", "ShootBar", {K::W}, {0, 0}, false},
        KeyCase{"untagged ignores keys", "Untagged", {K::W, K::Up}, {0, 0}, false}),
    ByWhat());

TEST_F(JoystickTest, TouchWinsOverKeysWhileHeld) {
    ui::Joystick* stick = MakeStick("MoveBar");
    // D stays pressed throughout and alone would give horizontal 1. The touch is straight up, so a
    // horizontal of 0 shows that the two are not mixed.
    PressKeys({ui::Key::D});
    Frame({Finger(1, Screen(-600, -200), TouchPhase::Began)});
    Frame({Finger(1, Screen(-600, -50), TouchPhase::Moved)});
    EXPECT_NEAR(stick->horizontal(), 0.0f, 1e-4f);
    EXPECT_NEAR(stick->vertical(), 1.0f, 1e-4f);
}

TEST_F(JoystickTest, DeactivatingReleasesTheStick) {
    ui::Joystick* stick = MakeStick();
    Frame({Finger(1, Screen(-600, -200), TouchPhase::Began)});
    Frame({Finger(1, Screen(-500, -200), TouchPhase::Moved)});
    // No frame runs after this, so the release has to happen during deactivation and not at the
    // next input step.
    stick->gameObject().SetActive(false);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->direction(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace uitest
