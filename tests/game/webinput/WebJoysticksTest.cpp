// The web joysticks: values, axis options, snapping, dead zone, placement modes
// and fingers on and off their objects.
#include <cmath>

#include "WebInputFixture.h"
#include "engine/core/Log.h"
#include "game/webinput/VariableJoystickShootWebGL.h"
#include "game/webinput/VariableJoystickWebGL.h"

namespace webinputtest {
namespace {

using engine::ui::TouchPhase;
using uitest::Screen;

// The 600-wide touch area around this point spans x -900 to -300 and y -500 to 100. It fits inside
// the 1920 x 1080 canvas and does not overlap the second stick's area around x 600.
constexpr glm::vec2 kMoveCentre{-600.0f, -200.0f};  // canvas units
constexpr float kRadius = 150.0f;                   // background 300 x 300

class WebSticks : public WebInputTest {
protected:
    // Returns the stick only after one frame has run, so tests can press at once. A test that adds
    // a second stick has to run another frame for that one.
    VariableJoystickWebGL* MakeMove(JoystickType type = JoystickType::Fixed) {
        auto* stick = MakeStick<VariableJoystickWebGL>("Move", kMoveCentre, type);
        Frame();  // start step
        return stick;
    }
    /// A screen point at this offset (canvas units, +Y up) from the Move centre.
    static glm::vec2 AtMove(glm::vec2 offset) {
        return Screen(kMoveCentre.x + offset.x, kMoveCentre.y + offset.y);
    }
};

// One drag from the centre and what the stick should make of it. The raw value and the reported
// one are separate columns because snapping changes only what Horizontal and Vertical return.
struct ValueCase {
    const char* what;
    AxisOptions axes;
    float deadZone;
    bool snap;
    glm::vec2 offset;    // from the centre, in radii (+Y up)
    glm::vec2 input;     // expected raw value
    glm::vec2 reported;  // expected Horizontal, Vertical
};

class StickValue : public WebSticks, public ::testing::WithParamInterface<ValueCase> {};

// Presses at the centre, drags once and compares three views of the same drag: the raw input, the
// reported axes and the handle. The handle is checked against the raw input, so with snapping on
// it still sits under the finger while the axes jump to -1, 0 or 1.
TEST_P(StickValue, FollowsTheFingerThroughOptionsDeadZoneAndSnap) {
    const ValueCase c = GetParam();
    VariableJoystickWebGL* stick = MakeMove();
    stick->axisOptions = c.axes;
    stick->SetDeadZone(c.deadZone);
    stick->snapX = stick->snapY = c.snap;
    // The press has to land on the area first, because it is what takes hold of the stick. At the
    // centre it adds no offset of its own.
    Frame({Finger(1, AtMove({0, 0}), TouchPhase::Began)});
    EXPECT_TRUE(stick->isMove);
    // Offsets are in radii, so 0.5 becomes 75 canvas units. The largest in the table, 1.2 radii or
    // 180 units, is still inside the 300-unit half-width of the area, so clamping is tested
    // without leaving the object.
    Frame({Finger(1, AtMove(c.offset * kRadius), TouchPhase::Moved)});
    EXPECT_NEAR(stick->input.x, c.input.x, 1e-4f);
    EXPECT_NEAR(stick->input.y, c.input.y, 1e-4f);
    EXPECT_NEAR(stick->Horizontal(), c.reported.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.reported.y, 1e-4f);
    EXPECT_EQ(stick->Direction(), glm::vec2(stick->Horizontal(), stick->Vertical()));
    const glm::vec2 knob = stick->handle->anchoredPosition;
    EXPECT_NEAR(knob.x, c.input.x * kRadius, 1e-2f);
    EXPECT_NEAR(knob.y, c.input.y * kRadius, 1e-2f);
}

// Angles are measured from straight up, so the sine is the x part and the cosine the y part.
const float kSin30 = 0.5f, kCos30 = std::sqrt(3.0f) / 2.0f;
const float kSin80 = std::sin(glm::radians(80.0f)), kCos80 = std::cos(glm::radians(80.0f));

INSTANTIATE_TEST_SUITE_P(
    Cases, StickValue,
    ::testing::Values(
        ValueCase{"half right", AxisOptions::Both, 0, false, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        ValueCase{"up is positive", AxisOptions::Both, 0, false, {0, 0.8f}, {0, 0.8f}, {0, 0.8f}},
        ValueCase{"beyond the rim is clamped",
                  AxisOptions::Both,
                  0,
                  false,
                  {0.9f, 1.2f},
                  {0.6f, 0.8f},
                  {0.6f, 0.8f}},
        ValueCase{"horizontal only drops a drag up",
                  AxisOptions::Horizontal,
                  0,
                  false,
                  {0, 0.7f},
                  {0, 0},
                  {0, 0}},
        ValueCase{"vertical only keeps y",
                  AxisOptions::Vertical,
                  0,
                  false,
                  {0.4f, -0.3f},
                  {0, -0.3f},
                  {0, -0.3f}},
        ValueCase{
            "inside the dead zone", AxisOptions::Both, 0.2f, false, {0.1f, 0}, {0, 0}, {0, 0}},
        ValueCase{"just outside the dead zone",
                  AxisOptions::Both,
                  0.2f,
                  false,
                  {0.3f, 0},
                  {0.3f, 0},
                  {0.3f, 0}},
        ValueCase{"snap at 30 degrees from up",
                  AxisOptions::Both,
                  0,
                  true,
                  {0.5f * kSin30, 0.5f * kCos30},
                  {0.5f * kSin30, 0.5f * kCos30},
                  {1, 1}},
        ValueCase{"snap at 80 degrees from up",
                  AxisOptions::Both,
                  0,
                  true,
                  {0.5f * kSin80, 0.5f * kCos80},
                  {0.5f * kSin80, 0.5f * kCos80},
                  {1, 0}},
        ValueCase{"snap at 10 degrees left of down",
                  AxisOptions::Both,
                  0,
                  true,
                  {-0.5f * std::sin(glm::radians(10.0f)), -0.5f * std::cos(glm::radians(10.0f))},
                  {-0.5f * std::sin(glm::radians(10.0f)), -0.5f * std::cos(glm::radians(10.0f))},
                  {0, -1}},
        ValueCase{"snap on one axis is the sign",
                  AxisOptions::Horizontal,
                  0,
                  true,
                  {-0.2f, 0.9f},
                  {-0.2f, 0},
                  {-1, 0}}),
    uitest::ByWhat());

// The stored touch keeps the phase Ended for the frame of the lift, so code reading it in that
// frame can see the release. The next frame without touches resets it to Cancelled and finger 0.
TEST_F(WebSticks, LiftingReleasesAndCentresTheHandle) {
    VariableJoystickWebGL* stick = MakeMove();
    Frame({Finger(1, AtMove({0, 0}), TouchPhase::Began)});
    Frame({Finger(1, AtMove({75, 0}), TouchPhase::Moved)});
    Frame({Finger(1, AtMove({75, 0}), TouchPhase::Ended)});
    EXPECT_FALSE(stick->isMove);
    EXPECT_EQ(stick->input, glm::vec2(0.0f));
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(stick->touch_L.phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(stick->touch_L.phase, TouchPhase::Cancelled);
    EXPECT_EQ(stick->touch_L.fingerId, 0);
}

// With a single finger down, leaving the object counts as a release even though the finger is
// still pressed. Offset 400 is beyond the 300-unit half-width.
TEST_F(WebSticks, OneFingerSlidingOffMoveReleasesAtOnce) {
    VariableJoystickWebGL* stick = MakeMove();
    Frame({Finger(1, AtMove({0, 0}), TouchPhase::Began)});
    Frame({Finger(1, AtMove({100, 0}), TouchPhase::Moved)});
    // 100 / 150 is 2/3. Asserting it first proves that the later zero comes from sliding off and
    // not from a stick that was never held.
    ASSERT_NEAR(stick->Horizontal(), 2.0f / 3.0f, 1e-4f);
    Frame({Finger(1, AtMove({400, 0}), TouchPhase::Moved)});  // past the 600-wide area
    EXPECT_FALSE(stick->isMove);
    EXPECT_EQ(stick->input, glm::vec2(0.0f));
}

// The counterpart of the single-finger case: while another finger is down, leaving the object does
// not release the stick. Only an end of touch on its own object does.
TEST_F(WebSticks, WithTwoFingersAStickKeepsItsValueUntilReleasedOnItsObject) {
    VariableJoystickWebGL* move = MakeMove();
    auto* shoot = MakeStick<VariableJoystickShootWebGL>("Shoot", {600, -200});
    Frame();
    // The canvas scale is 1, so the pixel offsets added to this point equal canvas units: -75
    // gives -75 / 150 = -0.5.
    const glm::vec2 onShoot = Screen(600, -200);
    Frame({Finger(1, AtMove({0, 0}), TouchPhase::Began), Finger(2, onShoot, TouchPhase::Began)});
    EXPECT_TRUE(move->isMove);
    EXPECT_TRUE(shoot->isShoot);
    Frame({Finger(1, AtMove({0, 75}), TouchPhase::Moved),
           Finger(2, onShoot + glm::vec2(-75, 0), TouchPhase::Moved)});
    EXPECT_NEAR(move->Vertical(), 0.5f, 1e-4f);
    EXPECT_NEAR(shoot->Horizontal(), -0.5f, 1e-4f);
    // Finger 1 leaves the Move area: the stick keeps its last value.
    Frame({Finger(1, AtMove({0, 500}), TouchPhase::Moved),
           Finger(2, onShoot + glm::vec2(-75, 0), TouchPhase::Stationary)});
    EXPECT_TRUE(move->isMove);
    EXPECT_NEAR(move->Vertical(), 0.5f, 1e-4f);
    EXPECT_NEAR(shoot->Horizontal(), -0.5f, 1e-4f);
    // Coming back and lifting on Move releases it; the aiming stick is still held.
    Frame({Finger(1, AtMove({0, 20}), TouchPhase::Ended),
           Finger(2, onShoot + glm::vec2(-75, 0), TouchPhase::Stationary)});
    EXPECT_FALSE(move->isMove);
    EXPECT_EQ(move->input, glm::vec2(0.0f));
    EXPECT_TRUE(shoot->isShoot);
}

// The background is hidden until a press, then moves under the finger. The raw value therefore
// starts at zero wherever the finger lands, and lifting hides the background again.
TEST_F(WebSticks, AFloatingStickAppearsWhereTheFingerLands) {
    VariableJoystickWebGL* stick = MakeMove(JoystickType::Floating);
    engine::GameObject& back = stick->background->gameObject();
    EXPECT_FALSE(back.activeSelf());
    Frame({Finger(1, AtMove({-200, 100}), TouchPhase::Began)});
    EXPECT_TRUE(back.activeSelf());
    // The area's pivot is its centre and the background's anchors too: the offset.
    EXPECT_NEAR(stick->background->anchoredPosition.x, -200.0f, 1e-3f);
    EXPECT_NEAR(stick->background->anchoredPosition.y, 100.0f, 1e-3f);
    EXPECT_EQ(stick->input, glm::vec2(0.0f));
    Frame({Finger(1, AtMove({-200, 100}), TouchPhase::Ended)});
    EXPECT_FALSE(back.activeSelf());
}

// The background is dragged along by the excess only. At 300 units the finger is two radii out, so
// the background moves one radius, 150, and the value stays at full length 1.
TEST_F(WebSticks, ADynamicStickFollowsAFingerBeyondTheThreshold) {
    VariableJoystickWebGL* stick = MakeMove(JoystickType::Dynamic);
    Frame({Finger(1, AtMove({0, 0}), TouchPhase::Began)});
    ASSERT_EQ(stick->background->anchoredPosition, glm::vec2(0.0f));
    // This is exactly the edge of the touch area. A longer drag by this single finger would leave
    // the object and release the stick.
    Frame({Finger(1, AtMove({2 * kRadius, 0}), TouchPhase::Moved)});
    EXPECT_NEAR(stick->background->anchoredPosition.x, kRadius, 1e-3f);
    EXPECT_NEAR(stick->background->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(stick->input), 1.0f, 1e-5f);
    // Within the threshold it stays put.
    Frame({Finger(1, AtMove({2 * kRadius - 30, 0}), TouchPhase::Moved)});
    EXPECT_NEAR(stick->background->anchoredPosition.x, kRadius, 1e-3f);
}

// The background does not move to the finger, so the press alone already gives a value. (-200,
// 100) / 150 has length about 1.49 and is clamped to x of about -0.894.
TEST_F(WebSticks, AFixedStickStaysAtItsLayoutPlace) {
    VariableJoystickWebGL* stick = MakeMove(JoystickType::Fixed);
    Frame({Finger(1, AtMove({-200, 100}), TouchPhase::Began)});
    EXPECT_TRUE(stick->background->gameObject().activeSelf());
    EXPECT_EQ(stick->background->anchoredPosition, glm::vec2(0.0f));
    EXPECT_NEAR(stick->Horizontal(), -1.0f / std::sqrt(1.25f) * 1.0f, 1e-4f);  // clamped
    // Changing the mode takes effect at once, without a frame: a floating stick that is not yet
    // pressed hides its background.
    stick->SetMode(JoystickType::Floating);
    EXPECT_FALSE(stick->background->gameObject().activeSelf());
}

// Only the topmost hit counts as the object under the pointer. A background that takes hits covers
// the area within 150 units of the centre, while offset 250 still reaches Move itself.
TEST_F(WebSticks, AChildThatTakesHitsHidesTheStick) {
    VariableJoystickWebGL* stick = MakeMove();
    stick->background->gameObject().GetComponent<engine::ui::Image>()->raycastTarget = true;
    Frame({Finger(1, AtMove({0, 0}), TouchPhase::Began)});
    EXPECT_FALSE(stick->isMove);
    EXPECT_FALSE(stick->IsPointerOverObject(AtMove({0, 0}), "Move"));
    EXPECT_TRUE(stick->IsPointerOverObject(AtMove({0, 0}), "background"));
    EXPECT_TRUE(stick->IsPointerOverObject(AtMove({250, 0}), "Move"));
}

// The touch is put straight into the input and no frame is run, so only the explicit calls can
// start the stick. Finger id 4 at index 0 shows that the stick stores the touch's id and not its
// index.
TEST_F(WebSticks, CreateTouchOnlyServesItsOwnHand) {
    VariableJoystickWebGL* stick = MakeMove();
    ui_.input().touches = {Finger(4, AtMove({0, 0}), TouchPhase::Began)};
    stick->CreateTouch(0, "R");
    EXPECT_FALSE(stick->isMove);
    stick->CreateTouch(0, "L");
    EXPECT_TRUE(stick->isMove);
    EXPECT_EQ(stick->touch_L.fingerId, 4);
}

// Negative settings are stored as their absolute value.
TEST_F(WebSticks, AbsoluteSettings) {
    VariableJoystickWebGL* stick = MakeMove();
    stick->SetHandleRange(-0.5f);
    stick->SetDeadZone(-0.25f);
    stick->SetMoveThreshold(-2.0f);
    EXPECT_EQ(stick->HandleRange(), 0.5f);
    EXPECT_EQ(stick->DeadZone(), 0.25f);
    EXPECT_EQ(stick->MoveThreshold(), 2.0f);
}

// Uses an engine of its own, because the fixture would supply a canvas. The capture is created
// before the stick so that it sees the error, and a later drag must leave the value at zero
// without needing the canvas.
TEST(WebStickOutsideACanvas, LogsAndStaysAtZero) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    engine::ui::Install(engine);
    engine::LogCapture log;
    engine::GameObject* object = engine.CreateGameObject("Move");
    object->AddComponent<engine::ui::RectTransform>();
    auto* stick = object->AddComponent<JoystickWebGL>();
    engine.RunFrame(uitest::kFrame);
    EXPECT_TRUE(log.HasLine("The Joystick is not placed inside a canvas"));
    stick->TouchDrag({10.0f, 10.0f});
    EXPECT_EQ(stick->input, glm::vec2(0.0f));
}

}  // namespace
}  // namespace webinputtest
