// The game button's touch events (several fingers at once, from the engine's
// touches or from the page's touch feed) beside its pointer events, and the
// movement stick sharing the page's fingers with a button.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "WebInputFixture.h"
#include "game/webinput/GameButton.h"
#include "game/webinput/VariableJoystickWebGL.h"
#include "game/webinput/ZorWebGLTouchInputOverride.h"

namespace webinputtest {
namespace {

using engine::ui::TouchPhase;
using uitest::Screen;

/// Where the fingers come from: the engine's touches, or the page's messages
/// through the touch feed (a finger held still sends nothing there and stays
/// in phase began until it first moves).
enum class Feed { Engine, Page };

std::string FeedName(Feed feed) {
    return feed == Feed::Engine ? "engine" : "page";
}

/// One finger in one frame; Stationary means "held still" (no page message).
struct Step {
    int id;
    glm::vec2 at;
    TouchPhase phase;
};

/// The events of one button, one entry per frame: names joined by ",".
struct Record {
    // Closed frames: entry i holds what frame i raised, and a frame without events is an empty
    // string.
    std::vector<std::string> touch, pointer;
    std::string touchFrame, pointerFrame;
    // Closes the frame. It must run once for each engine frame, quiet ones too, or the entries no
    // longer line up with the frame numbers.
    void Next() {
        touch.push_back(touchFrame);
        pointer.push_back(pointerFrame);
        touchFrame.clear();
        pointerFrame.clear();
    }
};

void Note(std::string& frame, const char* what) {
    // The comma goes in only after a first name, so "enter" and then "down" give "enter,down".
    frame += (frame.empty() ? "" : ",") + std::string(what);
}

// Plays the same finger steps through either feed, so one expected event list can serve both. The
// base class is told whether to pretend to be a web page, which the page's feed needs to be
// active.
class Fingers : public WebInputTest {
protected:
    explicit Fingers(Feed feed) : WebInputTest(feed == Feed::Page), feed_(feed) {
        // Placed on the input module's object, where the feed looks for the module to install
        // itself in; with the engine's touches page_ stays null.
        if (feed == Feed::Page)
            page_ = module_->gameObject().AddComponent<ZorWebGLTouchInputOverride>();
    }

    /// A 200 x 200 game button at canvas position `pos`; its events go to the
    /// record (shared with the listeners, which outlive the test body).
    std::shared_ptr<Record> MakeGameButton(const std::string& name, glm::vec2 pos,
                                           GameButton** made = nullptr) {
        // Buttons must be made before the first Play, as a record gets an entry only for frames
        // played after it joined records_.
        auto* button = MakeImage(name, canvas_, pos, {200, 200})->gameObject().AddComponent<GameButton>();
        auto record = std::make_shared<Record>();
        // Builds a listener that writes one word into the string chosen by the member pointer.
        // Capturing the shared pointer by value keeps the record alive as long as the button holds
        // the listener.
        const auto note = [record](std::string Record::*frame, const char* what) {
            return [record, frame, what] { Note((*record).*frame, what); };
        };
        button->onTouchDown.Add(note(&Record::touchFrame, "down"));
        button->onTouchDrag.Add(note(&Record::touchFrame, "drag"));
        button->onTouchUp.Add(note(&Record::touchFrame, "up"));
        button->onPointerDown.Add(note(&Record::pointerFrame, "down"));
        button->onPointerEnter.Add(note(&Record::pointerFrame, "enter"));
        button->onPointerUp.Add(note(&Record::pointerFrame, "up"));
        records_.push_back(record);
        if (made) *made = button;
        return record;
    }

    /// Runs one frame with these fingers.
    void Play(const std::vector<Step>& steps) {
        // Touches or messages go in before the frame runs, so the events they cause belong to this
        // call; only then are the records closed. An empty list runs a frame without fresh input.
        if (feed_ == Feed::Engine) {
            std::vector<engine::ui::Touch> touches;
            for (const Step& s : steps) touches.push_back(Finger(s.id, s.at, s.phase));
            Frame(touches);
        } else {
            for (const Step& s : steps) {
                // Four fields, as the feed's parser demands: identifier, x, y and a time stamp,
                // here a constant 0.
                const std::string data = std::to_string(s.id) + "," + std::to_string(s.at.x) +
                                         "," + std::to_string(s.at.y) + ",0";
                if (s.phase == TouchPhase::Began) page_->OnWebGLTouchStart(data);
                if (s.phase == TouchPhase::Moved) page_->OnWebGLTouchMove(data);
                if (s.phase == TouchPhase::Ended) page_->OnWebGLTouchEnd(data);
                if (s.phase == TouchPhase::Cancelled) page_->OnWebGLTouchCancel(data);
            }
            engine_.RunFrame(uitest::kFrame);
        }
        for (const auto& record : records_) record->Next();
    }

    Feed feed_;
    ZorWebGLTouchInputOverride* page_ = nullptr;
    std::vector<std::shared_ptr<Record>> records_;
};

// ---- One finger on one button ------------------------------------------------------

const glm::vec2 kOn = Screen(0, 0);
// Still on the button under test, which reaches 100 from its centre each way; kOff at 400 is well
// outside.
const glm::vec2 kOnToo = Screen(60, -40);
const glm::vec2 kOff = Screen(400, 0);

struct PathCase {
    const char* what;
    std::vector<Step> frames;         // one finger (id 1), one step a frame
    std::vector<std::string> events;  // touch events, one entry a frame
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.what;
}
void PrintTo(Feed feed, std::ostream* os) {
    *os << FeedName(feed);
}

class OneFinger : public Fingers,
                  public ::testing::WithParamInterface<std::tuple<PathCase, Feed>> {
protected:
    OneFinger() : Fingers(std::get<1>(GetParam())) {}
};

// One path is run frame by frame and the whole record is compared, so an event that is doubled,
// late or missing fails the case.
TEST_P(OneFinger, RaisesEachTouchEventOnceAFrameWhileOverTheButton) {
    const PathCase& c = std::get<0>(GetParam());
    const auto record = MakeGameButton("punchBtn", {0, 0});
    Play({});  // start step
    for (const Step& step : c.frames) Play({step});
    Play({});
    std::vector<std::string> expected = c.events;
    // The quiet frames played before and after the path each add an empty entry, so {"down",
    // "drag", "up"} is compared as {"", "down", "drag", "up", ""}.
    expected.insert(expected.begin(), "");
    expected.push_back("");
    EXPECT_EQ(record->touch, expected);
}

// Six paths times two feeds make twelve tests. The paths show that each frame is judged by where
// the finger is then: sliding on gives "drag" with no "down" before it, lifting elsewhere gives no
// "up", and a cancel over the button counts as "up".
INSTANTIATE_TEST_SUITE_P(
    Cases, OneFinger,
    ::testing::Combine(
        ::testing::Values(
            PathCase{"held for three frames",
                     {{1, kOn, TouchPhase::Began},
                      {1, kOn, TouchPhase::Stationary},
                      {1, kOn, TouchPhase::Stationary},
                      {1, kOn, TouchPhase::Ended}},
                     {"down", "drag", "drag", "up"}},
            PathCase{"dragged across the button",
                     {{1, kOn, TouchPhase::Began},
                      {1, kOnToo, TouchPhase::Moved},
                      {1, kOnToo, TouchPhase::Ended}},
                     {"down", "drag", "up"}},
            PathCase{"slid off and lifted elsewhere",
                     {{1, kOn, TouchPhase::Began},
                      {1, kOff, TouchPhase::Moved},
                      {1, kOff, TouchPhase::Stationary},
                      {1, kOff, TouchPhase::Ended}},
                     {"down", "", "", ""}},
            PathCase{"slid on from elsewhere and lifted on it",
                     {{1, kOff, TouchPhase::Began},
                      {1, kOff, TouchPhase::Stationary},
                      {1, kOn, TouchPhase::Moved},
                      {1, kOn, TouchPhase::Ended}},
                     {"", "", "drag", "up"}},
            PathCase{"cancelled on the button",
                     {{1, kOn, TouchPhase::Began}, {1, kOn, TouchPhase::Cancelled}},
                     {"down", "up"}},
            PathCase{"two taps in a row",
                     {{1, kOn, TouchPhase::Began},
                      {1, kOn, TouchPhase::Ended},
                      {1, kOnToo, TouchPhase::Began},
                      {1, kOnToo, TouchPhase::Ended}},
                     {"down", "up", "down", "up"}}),
        ::testing::Values(Feed::Engine, Feed::Page)),
    [](const auto& info) {
        return uitest::TestName(std::string(std::get<0>(info.param).what) + " from the " +
                                FeedName(std::get<1>(info.param)));
    });

// ---- Several fingers -------------------------------------------------------------

class SeveralFingers : public Fingers, public ::testing::WithParamInterface<Feed> {
protected:
    SeveralFingers() : Fingers(GetParam()) {}
};

// The buttons are 200 wide and 600 apart, so no finger can touch both. Each must see its own
// finger's life alone, although the fingers move and lift in different frames.
TEST_P(SeveralFingers, TwoButtonsAreHeldAtOnce) {
    const auto punch = MakeGameButton("punchBtn", {-300, 0});
    const auto kick = MakeGameButton("kickBtn", {300, 0});
    Play({});
    const glm::vec2 onPunch = Screen(-300, 0), onKick = Screen(300, 0);
    Play({{1, onPunch, TouchPhase::Began}, {2, onKick, TouchPhase::Began}});
    Play({{1, onPunch, TouchPhase::Stationary}, {2, onKick + glm::vec2(20, 0), TouchPhase::Moved}});
    Play({{1, onPunch, TouchPhase::Ended}, {2, onKick + glm::vec2(20, 0), TouchPhase::Stationary}});
    Play({{2, onKick + glm::vec2(20, 0), TouchPhase::Ended}});
    Play({});
    EXPECT_EQ(punch->touch, (std::vector<std::string>{"", "down", "drag", "up", "", ""}));
    // "drag" comes in frame 2, where the finger moves, and in frame 3, where it is still.
    EXPECT_EQ(kick->touch, (std::vector<std::string>{"", "down", "drag", "drag", "up", ""}));
    // The pointer half: each finger is a pointer of its own.
    EXPECT_EQ(punch->pointer, (std::vector<std::string>{"", "enter,down", "", "up", "", ""}));
    // MakeGameButton adds no pointer listener for drags, so the frames between press and lift stay
    // empty.
    EXPECT_EQ(kick->pointer, (std::vector<std::string>{"", "enter,down", "", "", "up", ""}));
}

// The stick's finger is followed through three stages: inside the area, outside it while another
// finger is down, and outside it alone. Only the last lets go of the stick.
TEST_P(SeveralFingers, TheMoveStickAndAButtonShareTheFingers) {
    const auto punch = MakeGameButton("punchBtn", {600, -200});
    auto* stick = MakeStick<VariableJoystickWebGL>("Move", {-600, -200});
    Play({});
    const glm::vec2 onMove = Screen(-600, -200), onPunch = Screen(600, -200);
    Play({{1, onMove, TouchPhase::Began}, {2, onPunch, TouchPhase::Began}});
    EXPECT_TRUE(stick->isMove);
    Play({{1, onMove + glm::vec2(75, 0), TouchPhase::Moved},
          {2, onPunch, TouchPhase::Stationary}});
    // The value is the shift over a reach of 150: 75 / 150 = 0.5.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    // With two fingers the stick keeps its value while its finger is off "Move".
    Play({{1, onMove + glm::vec2(0, -500), TouchPhase::Moved},
          {2, onPunch, TouchPhase::Stationary}});
    EXPECT_TRUE(stick->isMove);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    // The button's finger lifts: with one finger left, off "Move", the stick lets go.
    Play({{1, onMove + glm::vec2(0, -500), TouchPhase::Stationary},
          {2, onPunch, TouchPhase::Ended}});
    // In the frame of the lift the second finger is still listed as ended, so it takes one more
    // frame until a single finger is left.
    Play({{1, onMove + glm::vec2(0, -500), TouchPhase::Stationary}});
    EXPECT_FALSE(stick->isMove);
    EXPECT_EQ(stick->input, glm::vec2(0.0f));
    EXPECT_EQ(punch->touch, (std::vector<std::string>{"", "down", "drag", "drag", "up", ""}));
    EXPECT_EQ(punch->pointer[1], "enter,down");
}

// The counterpart of the two-finger case: with a single finger down there is no grace, and the
// first frame outside the area zeroes the stick.
TEST_P(SeveralFingers, OneFingerSlidingOffMoveReleasesTheStickAtOnce) {
    auto* stick = MakeStick<VariableJoystickWebGL>("Move", {-600, -200});
    Play({});
    const glm::vec2 onMove = Screen(-600, -200);
    Play({{1, onMove, TouchPhase::Began}});
    Play({{1, onMove + glm::vec2(0, -100), TouchPhase::Moved}});
    // Up by 100 of a reach of 150 is 2/3, positive although screen y fell.
    ASSERT_NEAR(stick->Vertical(), 2.0f / 3.0f, 1e-4f);  // screen y grows downwards
    Play({{1, onMove + glm::vec2(400, 0), TouchPhase::Moved}});  // past the 600-wide area
    EXPECT_FALSE(stick->isMove);
    EXPECT_EQ(stick->input, glm::vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Feeds, SeveralFingers, ::testing::Values(Feed::Engine, Feed::Page),
                         [](const auto& info) { return FeedName(info.param); });

// ---- Hit tests ---------------------------------------------------------------------

class PageFingers : public Fingers {
protected:
    PageFingers() : Fingers(Feed::Page) {}
};

// Touch events go by the name of the element hit first, so a label above the button takes them.
// Pointer events climb from the label to its parent, so the button still gets "enter,down".
TEST_F(PageFingers, ALabelThatTakesHitsHidesTheButtonFromTouchesButNotFromPointers) {
    GameButton* button = nullptr;
    const auto record = MakeGameButton("jumpBtn", {0, 0}, &button);
    MakeImage("label", &button->gameObject(), {0, 0}, {100, 100});
    Play({});
    Play({{1, Screen(0, 0), TouchPhase::Began}});
    Play({{1, Screen(80, 0), TouchPhase::Moved}});  // beside the label
    EXPECT_EQ(record->touch, (std::vector<std::string>{"", "", "drag"}));
    EXPECT_EQ(record->pointer, (std::vector<std::string>{"", "enter,down", ""}));
    EXPECT_TRUE(button->IsPointerOverObject(Screen(80, 0), "jumpBtn"));
    EXPECT_FALSE(button->IsPointerOverObject(Screen(0, 0), "jumpBtn"));
    EXPECT_TRUE(button->IsPointerOverObject(Screen(0, 0), "label"));
}

// The button supplies the image itself when it finds none; with alpha 0 it cannot be seen, yet the
// press still lands.
TEST_F(PageFingers, ButtonWithoutAnImageGetsAClearOneThatTakesHits) {
    engine::GameObject* object = MakeElement("flyBtn", canvas_, {0, 0}, {200, 200});
    auto* button = object->AddComponent<GameButton>();
    int downs = 0;
    button->onTouchDown.Add([&downs] { ++downs; });
    Play({});
    ASSERT_TRUE(button->image);
    EXPECT_EQ(button->image->color.a, 0.0f);
    Play({{1, Screen(0, 0), TouchPhase::Began}});
    Play({{1, Screen(0, 0), TouchPhase::Stationary}});
    EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace webinputtest
