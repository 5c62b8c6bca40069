// Touch phases and key edges as the collector builds them frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/InputCollector.h"

namespace engine::platform {
namespace {

using P = PointerAction;
using Phase = TouchPhase;

// Arguments of one Pointer call. The coordinates of a Cancel do not matter: the cancel case sends
// 0, 0 and still expects the touch at 7, 8.
struct Event {
    int id;
    PointerAction action;
    float x, y;
};

// One touch as a frame must report it. Entries are compared by index, so a frame's list has to be
// written in the order the fingers touched down.
struct Expected {
    int id;
    TouchPhase phase;
    float x, y;
};

/// Frames of pointer events and the touch list each frame must produce.
struct PhaseCase {
    // Becomes part of the test's name through the lambda that closes the suite, so GoogleTest
    // needs it unique and made of letters, digits and underscores.
    std::string name;
    // An empty inner list is still a frame: BuildFrame runs without new events, which is how holds
    // and postponed phases come to light.
    std::vector<std::vector<Event>> frames;
    std::vector<std::vector<Expected>> touches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PhaseCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPhases : public testing::TestWithParam<PhaseCase> {};

// One collector lives through the whole case, so a frame's result also depends on the frames
// before it, such as an Up still waiting for its turn.
TEST_P(TouchPhases, FollowTheEventsFrameByFrame) {
    const PhaseCase& c = GetParam();
    // The loop indexes both lists by the same frame number, so a case with unequal lists has to
    // stop here.
    ASSERT_EQ(c.frames.size(), c.touches.size());
    InputCollector collector;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (const Event& e : c.frames[f]) collector.Pointer(e.id, e.action, {e.x, e.y});
        const InputState& state = collector.BuildFrame();
        // This has to be fatal, because the loop below uses the actual count to index the expected
        // list.
        ASSERT_EQ(state.touches.size(), c.touches[f].size()) << "frame " << f;
        for (size_t i = 0; i < state.touches.size(); ++i) {
            const Touch& got = state.touches[i];
            const Expected& want = c.touches[f][i];
            EXPECT_EQ(got.id, want.id) << "frame " << f << " touch " << i;
            EXPECT_EQ(got.phase, want.phase)
                << "frame " << f << " touch " << i << ": " << TouchPhaseName(got.phase);
            EXPECT_EQ(got.position, glm::vec2(want.x, want.y)) << "frame " << f << " touch " << i;
        }
    }
}

// A touch shows one phase per frame, so events that would need two are spread out: Down, Up, Down,
// Up queued in frame 0 come out as Began, Ended, Began, Ended over frames 0 to 3. Only the finger
// concerned waits; another finger's Down in the same frame still shows at once. Moved or
// Stationary is judged by where the frame ends: 10, 20 to 30, 30 and back to 10, 20 is Stationary.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    testing::Values(
        PhaseCase{"DownHoldMoveUp",
                  {{{0, P::Down, 10, 20}}, {}, {{0, P::Move, 15, 20}}, {{0, P::Up, 16, 21}}, {}},
                  {{{0, Phase::Began, 10, 20}},
                   {{0, Phase::Stationary, 10, 20}},
                   {{0, Phase::Moved, 15, 20}},
                   {{0, Phase::Ended, 16, 21}},
                   {}}},
        PhaseCase{"MoveBackToTheSameSpotIsStationary",
                  {{{0, P::Down, 10, 20}}, {{0, P::Move, 30, 30}, {0, P::Move, 10, 20}}},
                  {{{0, Phase::Began, 10, 20}}, {{0, Phase::Stationary, 10, 20}}}},
        PhaseCase{"TapInsideOneFrameShowsBeganThenEnded",
                  {{{0, P::Down, 5, 5}, {0, P::Up, 6, 6}}, {}, {}},
                  {{{0, Phase::Began, 5, 5}}, {{0, Phase::Ended, 6, 6}}, {}}},
        PhaseCase{"TwoTapsInsideOneFrameArePlayedOutOverFourFrames",
                  {{{0, P::Down, 1, 1}, {0, P::Up, 1, 1}, {0, P::Down, 9, 9}, {0, P::Up, 9, 9}},
                   {},
                   {},
                   {},
                   {}},
                  {{{0, Phase::Began, 1, 1}},
                   {{0, Phase::Ended, 1, 1}},
                   {{0, Phase::Began, 9, 9}},
                   {{0, Phase::Ended, 9, 9}},
                   {}}},
        PhaseCase{"CancelEndsTheTouchKeepingItsPosition",
                  {{{3, P::Down, 7, 8}}, {{3, P::Cancel, 0, 0}}, {}},
                  {{{3, Phase::Began, 7, 8}}, {{3, Phase::Cancelled, 7, 8}}, {}}},
        PhaseCase{"EventsForUnknownIdsAreIgnored",
                  {{{4, P::Move, 1, 1}, {4, P::Up, 1, 1}, {5, P::Cancel, 1, 1}}},
                  {{}}},
        PhaseCase{"SecondDownOfAHeldTouchIsAMove",
                  {{{1, P::Down, 1, 1}}, {{1, P::Down, 4, 4}}},
                  {{{1, Phase::Began, 1, 1}}, {{1, Phase::Moved, 4, 4}}}},
        PhaseCase{"FingersKeepTheOrderTheyTouchedDownIn",
                  {{{5, P::Down, 1, 1}, {2, P::Down, 2, 2}},
                   {{5, P::Up, 1, 1}, {2, P::Move, 3, 3}},
                   {{7, P::Down, 4, 4}}},
                  {{{5, Phase::Began, 1, 1}, {2, Phase::Began, 2, 2}},
                   {{5, Phase::Ended, 1, 1}, {2, Phase::Moved, 3, 3}},
                   {{2, Phase::Stationary, 3, 3}, {7, Phase::Began, 4, 4}}}},
        PhaseCase{"ADeferredEndDoesNotHoldBackOtherFingers",
                  {{{1, P::Down, 1, 1}, {1, P::Up, 1, 1}, {2, P::Down, 2, 2}}, {{2, P::Up, 3, 3}}},
                  {{{1, Phase::Began, 1, 1}, {2, Phase::Began, 2, 2}},
                   {{1, Phase::Ended, 1, 1}, {2, Phase::Ended, 3, 3}}}}),
    [](const testing::TestParamInfo<PhaseCase>& info) { return info.param.name; });

// The delta is taken between the ends of two frames, not between two events, while startPosition
// keeps the place of the Down.
TEST(TouchDelta, IsTheMovementSinceThePreviousFrameAndStartStaysPut) {
    InputCollector collector;
    collector.Pointer(3, P::Down, {100, 200});
    const Touch* began = collector.BuildFrame().FindTouch(3);
    ASSERT_NE(began, nullptr);
    EXPECT_EQ(began->delta, glm::vec2(0, 0));

    collector.Pointer(3, P::Move, {104, 195});
    collector.Pointer(3, P::Move, {110, 190});
    const Touch* moved = collector.BuildFrame().FindTouch(3);
    ASSERT_NE(moved, nullptr);
    // From 100, 200 to 110, 190 is 10, -10; the stop at 104, 195 inside the frame leaves no trace
    // of its own.
    EXPECT_EQ(moved->delta, glm::vec2(10, -10));
    EXPECT_EQ(moved->startPosition, glm::vec2(100, 200));

    const Touch* still = collector.BuildFrame().FindTouch(3);
    ASSERT_NE(still, nullptr);
    // A frame without events must clear the delta, or the last movement would be applied again for
    // as long as the finger rests.
    EXPECT_EQ(still->delta, glm::vec2(0, 0));
}

TEST(MouseAsTouch, LeftButtonDrivesTouchZeroAndOtherButtonsDoNot) {
    InputCollector collector;
    // No button is down yet, so this only sets the position where the later press has to begin its
    // touch.
    collector.MouseMoved({50, 60});
    // The right button stays down to the end of the test, so it can show that it neither starts a
    // touch nor keeps one alive.
    collector.MouseButtonChanged(MouseButton::Right, true);
    EXPECT_TRUE(collector.BuildFrame().touches.empty());

    collector.MouseButtonChanged(MouseButton::Left, true);
    const InputState& down = collector.BuildFrame();
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].id, kMouseTouchId);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    // The press itself carries no coordinates; 50, 60 comes from the move made before it.
    EXPECT_EQ(down.touches[0].position, glm::vec2(50, 60));

    collector.MouseMoved({70, 65});
    const InputState& dragged = collector.BuildFrame();
    EXPECT_EQ(dragged.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(dragged.touches[0].position, glm::vec2(70, 65));
    EXPECT_EQ(dragged.mousePosition, glm::vec2(70, 65));

    // The release has to come before the move, since the test wants the touch to end at 70, 65,
    // where the button went up, and not at 90, 90.
    collector.MouseButtonChanged(MouseButton::Left, false);
    collector.MouseMoved({90, 90});  // hovering after release moves no touch
    const InputState& up = collector.BuildFrame();
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(up.touches[0].position, glm::vec2(70, 65));
    EXPECT_TRUE(up.MouseReleased(MouseButton::Left));
    EXPECT_TRUE(up.MouseHeld(MouseButton::Right));
    EXPECT_TRUE(up.mousePresent);
    // The ended touch lasts one frame, even with the right button still held.
    EXPECT_TRUE(collector.BuildFrame().touches.empty());
}

/// Key events per frame and the (held, pressed, released) each frame must show.
struct KeyCase {
    std::string name;
    std::vector<std::vector<bool>> frames;  // true = down event, false = up event
    // Needs one entry for each entry of frames, because the test indexes it by frame number.
    std::vector<ButtonState> expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyEdges : public testing::TestWithParam<KeyCase> {};

// Feeds a frame's edges to the one key in order and checks held, pressed and released separately,
// since one frame can show both edges at once.
TEST_P(KeyEdges, AreReportedForExactlyOneFrame) {
    const KeyCase& c = GetParam();
    InputCollector collector;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (bool down : c.frames[f]) collector.KeyChanged(Key::Space, down);
        const InputState& state = collector.BuildFrame();
        const ButtonState& want = c.expected[f];
        EXPECT_EQ(state.KeyHeld(Key::Space), want.held) << "frame " << f;
        EXPECT_EQ(state.KeyPressed(Key::Space), want.pressed) << "frame " << f;
        EXPECT_EQ(state.KeyReleased(Key::Space), want.released) << "frame " << f;
        // Enter gets no event in any case, so this catches state leaking from one key to another.
        EXPECT_FALSE(state.KeyHeld(Key::Enter)) << "other keys stay up";
    }
}

// Held tells the state at the end of the frame, while pressed and released tell what happened
// during it. A tap of down and up gives held false with both edges true, so code that polls held
// alone misses it. Up then down on a held key gives all three true. A repeated down on a held key
// adds no second press.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyEdges,
    testing::Values(KeyCase{"PressHoldRelease",
                            {{true}, {}, {false}, {}},
                            {{true, true, false},
                             {true, false, false},
                             {false, false, true},
                             {false, false, false}}},
                    KeyCase{"TapInsideOneFrameIsPressedAndReleased",
                            {{true, false}, {}},
                            {{false, true, true}, {false, false, false}}},
                    KeyCase{"ReleaseAndPressAgainInOneFrameStaysHeld",
                            {{true}, {false, true}},
                            {{true, true, false}, {true, true, true}}},
                    KeyCase{"RepeatedDownEventsAreOnePress",
                            {{true, true, true}, {true}},
                            {{true, true, false}, {true, false, false}}},
                    KeyCase{"UpWithoutDownIsNothing", {{false}}, {{false, false, false}}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Losing the focus must leave nothing stuck down, because the matching up events may go to another
// window. The test covers input already seen in a frame as well as a touch still waiting in the
// queue.
TEST(FocusLost, ReleasesKeysAndButtonsAndCancelsEveryHeldTouch) {
    InputCollector collector;
    collector.KeyChanged(Key::W, true);
    collector.MouseMoved({10, 10});
    collector.MouseButtonChanged(MouseButton::Left, true);
    collector.Pointer(2, P::Down, {30, 30});
    // This frame makes W, the left button, touch 0 and finger 2 known as held before the focus
    // goes.
    collector.BuildFrame();
    collector.Pointer(4, P::Down, {40, 40});  // still queued when the focus goes
    collector.FocusLost();

    const InputState& lost = collector.BuildFrame();
    EXPECT_FALSE(lost.KeyHeld(Key::W));
    EXPECT_TRUE(lost.KeyReleased(Key::W));
    EXPECT_TRUE(lost.MouseReleased(MouseButton::Left));
    // Touches 0 and 2 were held and finger 4 was queued. The queued Down is not thrown away, so it
    // has to begin before it can be cancelled.
    ASSERT_EQ(lost.touches.size(), 3u);
    EXPECT_EQ(lost.touches[0].phase, TouchPhase::Cancelled);  // the mouse's touch 0
    EXPECT_EQ(lost.touches[1].phase, TouchPhase::Cancelled);
    EXPECT_EQ(lost.touches[2].phase, TouchPhase::Began);  // began this frame...
    const InputState& after = collector.BuildFrame();
    // The two touches cancelled in the frame before are gone; finger 4 remains for its postponed
    // Cancelled phase.
    ASSERT_EQ(after.touches.size(), 1u);
    EXPECT_EQ(after.touches[0].id, 4);
    EXPECT_EQ(after.touches[0].phase, TouchPhase::Cancelled);  // ...and is cancelled the next
    EXPECT_TRUE(collector.BuildFrame().touches.empty());
}

// Two scrolls of 0, 1 and 0.5, 2 add up to 0.5, 3. The next frame has to start from zero, or the
// view would keep scrolling.
TEST(Scroll, AddsUpWithinAFrameAndResets) {
    InputCollector collector;
    collector.Scrolled({0, 1});
    collector.Scrolled({0.5f, 2});
    EXPECT_EQ(collector.BuildFrame().scroll, glm::vec2(0.5f, 3));
    EXPECT_EQ(collector.BuildFrame().scroll, glm::vec2(0, 0));
}

// The first frame built is number 1, and current() returns the latest snapshot without counting
// another.
TEST(Snapshot, CountsFrames) {
    InputCollector collector;
    EXPECT_EQ(collector.BuildFrame().frame, 1u);
    EXPECT_EQ(collector.BuildFrame().frame, 2u);
    EXPECT_EQ(collector.current().frame, 2u);
}

// Checks two separate limits: how many touches can be held and how many events can wait. Each drop
// must show up in the log with its count.
TEST(InputBounds, HeldTouchesAndWaitingEventsAreCappedAndTheDropsLogged) {
    // The switch is static and so outlives this test; it is turned back on at the end for the
    // tests that follow.
    Log::SetStderrEnabled(false);
    InputCollector collector;
    // Thirty-six fingers more than fit, which is the number the log message must report.
    const int fingers = static_cast<int>(InputCollector::kMostTouches) + 36;
    for (int id = 1; id <= fingers; ++id) collector.Pointer(id, P::Down, {1.0f, 1.0f});
    {
        // The block ends this capture before the second one starts, so the two drop messages
        // cannot be mixed up.
        LogCapture log;
        EXPECT_EQ(collector.BuildFrame().touches.size(), InputCollector::kMostTouches);
        EXPECT_TRUE(log.Contains("input: dropped 36 touch events"));
    }
    // A flood of moves fills the queue; the lift of a held finger still gets in.
    for (size_t i = 0; i < InputCollector::kMostPendingEvents + 500; ++i)
        collector.Pointer(1, P::Move, {2.0f, static_cast<float>(i)});
    // Sent when the queue is already full of moves. A lost lift would leave the finger held, so it
    // has to be let in where a move is not.
    collector.Pointer(2, P::Up, {3.0f, 3.0f});
    LogCapture log;
    const InputState& state = collector.BuildFrame();
    // The moves exceed the limit by 500 and the lift is not among the dropped, so the count is
    // exactly 500.
    EXPECT_TRUE(log.Contains("input: dropped 500 touch events"));
    ASSERT_NE(state.FindTouch(2), nullptr);
    EXPECT_EQ(state.FindTouch(2)->phase, TouchPhase::Ended);
    // The moves have y = 0, 1, 2 and so on. The oldest are kept, so the last one to count is the
    // one at index kMostPendingEvents - 1.
    EXPECT_EQ(state.FindTouch(1)->position.y,
              static_cast<float>(InputCollector::kMostPendingEvents - 1));
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine::platform
