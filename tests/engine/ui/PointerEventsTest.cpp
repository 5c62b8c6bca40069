// Touches and the mouse turned into pointer events.
#include "Recorder.h"
#include "UiFixture.h"

namespace uitest {
namespace {

using ui::TouchPhase;
using Log = std::vector<std::string>;

// Recorded objects write their events as "name:event" into one shared log, so a test can check the
// order across several objects and not just for each one.
class PointerEvents : public UiTest {
protected:
    GameObject* Recorded(const std::string& name, GameObject* parent, glm::vec2 pos,
                         glm::vec2 size) {
        GameObject* object = &MakeImage(name, parent, pos, size)->gameObject();
        object->AddComponent<Recorder>()->log = &log_;
        return object;
    }
    // Hands over the log and leaves an empty one behind, so each check sees just the events since
    // the last Take.
    Log Take() { return std::exchange(log_, {}); }
    Log log_;
};

// A finger has no place on the screen before it lands or after it lifts, so enter comes with the
// press and exit with the release.
TEST_F(PointerEvents, TapDeliversEnterDownUpClickExitInOrder) {
    Recorded("a", canvas_, {0, 0}, {200, 200});
    Frame({Finger(1, Screen(0, 0), TouchPhase::Began)});
    EXPECT_EQ(Take(), (Log{"a:enter", "a:down"}));
    Frame({Finger(1, Screen(5, 0), TouchPhase::Stationary)});
    EXPECT_EQ(Take(), Log{});  // below the drag threshold nothing happens
    Frame({Finger(1, Screen(5, 0), TouchPhase::Ended)});
    EXPECT_EQ(Take(), (Log{"a:up", "a:click", "a:exit"}));
}

struct ClickCase {
    const char* what;
    // Points between the first and the last become moves, one frame each.
    std::vector<glm::vec2> path;  // canvas points: press at the first, release at the last
    int clicksA, clicksB;
};

// Adds the table's parameter to the recording fixture, which is no parameterised test by itself.
class ClickRule : public PointerEvents, public ::testing::WithParamInterface<ClickCase> {};

// A click belongs to the object that took the press, and is given if the pointer is over that
// object again on release. What happens in between does not matter for buttons.
TEST_P(ClickRule, NeedsDownAndUpOnTheSameObject) {
    const ClickCase c = GetParam();
    int clicksA = 0, clicksB = 0;
    ui::Button* a = MakeButton("a", canvas_, {-200, 0}, {200, 200}, &clicksA);
    MakeButton("b", canvas_, {200, 0}, {200, 200}, &clicksB);
    // The label covers the middle of button a, so a press there hits the text first and has to
    // find its way up to the button.
    MakeElement("labelA", &a->gameObject(), {0, 0}, {100, 50})->AddComponent<ui::Text>()->text =
        "A";
    Frame({Finger(3, Screen(c.path.front().x, c.path.front().y), TouchPhase::Began)});
    // Written as i + 1 < size, so that the last point is left for the release. A path of two
    // points gives no move at all; one of three gives a single move.
    for (size_t i = 1; i + 1 < c.path.size(); ++i)
        Frame({Finger(3, Screen(c.path[i].x, c.path[i].y), TouchPhase::Moved)});
    Frame({Finger(3, Screen(c.path.back().x, c.path.back().y), TouchPhase::Ended)});
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
}

// In "off and back onto a" the middle point (0, 300) lies outside both buttons, which reach just
// 100 up from the centre line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRule,
    ::testing::Values(ClickCase{"down and up on a", {{-200, 0}, {-200, 0}}, 1, 0},
                      ClickCase{"down on a, up on b", {{-200, 0}, {200, 0}}, 0, 0},
                      ClickCase{"down on b, up on a", {{200, 0}, {-200, 0}}, 0, 0},
                      ClickCase{"off and back onto a", {{-200, 0}, {0, 300}, {-200, 0}}, 1, 0},
                      ClickCase{"up outside everything", {{-200, 0}, {0, 400}}, 0, 0},
                      ClickCase{"press on a's label", {{-190, 5}, {-210, 0}}, 1, 0}),
    ByWhat());

// Whoever got the press is owed the up, so that no control stays pressed when the finger wanders
// off.
TEST_F(PointerEvents, PressedObjectGetsUpWhereverThePointerIsReleased) {
    Recorded("a", canvas_, {-200, 0}, {200, 200});
    Recorded("b", canvas_, {200, 0}, {200, 200});
    Frame({Finger(1, Screen(-200, 0), TouchPhase::Began)});
    Frame({Finger(1, Screen(200, 0), TouchPhase::Moved)});
    Frame({Finger(1, Screen(200, 0), TouchPhase::Ended)});
    // a handles drags too, so the move drags it; released over b it gets up and no click.
    EXPECT_EQ(Take(), (Log{"a:enter", "a:down", "a:exit", "b:enter", "a:beginDrag", "a:drag",
                           "a:up", "a:endDrag", "b:exit"}));
}

// The icon is what gets hit, but the events go to the card because it is the nearest object
// upwards that handles them.
TEST_F(PointerEvents, EventsBubbleToTheNearestHandlingAncestor) {
    GameObject* card = Recorded("card", canvas_, {0, 0}, {400, 400});
    MakeImage("icon", card, {0, 0}, {100, 100});  // no handlers of its own
    Frame({Finger(1, Screen(0, 0), TouchPhase::Began)});
    Frame({Finger(1, Screen(0, 0), TouchPhase::Ended)});
    EXPECT_EQ(Take(), (Log{"card:enter", "card:down", "card:up", "card:click", "card:exit"}));
}

// A button can be closed by its own flag or by a group above it. The last tap, with both open,
// shows that the earlier ones did aim at the button.
TEST_F(PointerEvents, DisabledButtonAndNonInteractableGroupDoNotClick) {
    int clicks = 0;
    ui::Button* button = MakeButton("button", canvas_, {0, 0}, {200, 200}, &clicks);
    button->interactable = false;
    TapAt(Screen(0, 0));
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    canvas_->AddComponent<ui::CanvasGroup>()->interactable = false;
    TapAt(Screen(0, 0));
    EXPECT_EQ(clicks, 0);
    canvas_->GetComponent<ui::CanvasGroup>()->interactable = true;
    TapAt(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
}

// Each finger keeps its own pressed object, so a second press must not release or replace the
// first.
TEST_F(PointerEvents, TwoFingersHoldTwoControlsAtOnce) {
    int clicksA = 0, clicksB = 0;
    ui::Button* a = MakeButton("a", canvas_, {-400, 0}, {200, 200}, &clicksA);
    ui::Button* b = MakeButton("b", canvas_, {400, 0}, {200, 200}, &clicksB);
    Frame({Finger(1, Screen(-400, 0), TouchPhase::Began)});
    // Finger 1 has to be listed again although it rests: a finger missing from a frame counts as
    // lifted.
    Frame({Finger(1, Screen(-400, 0), TouchPhase::Stationary),
           Finger(2, Screen(400, 0), TouchPhase::Began)});
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    Frame({Finger(1, Screen(-400, 0), TouchPhase::Stationary),
           Finger(2, Screen(400, 0), TouchPhase::Ended)});
    EXPECT_EQ(clicksB, 1);
    EXPECT_TRUE(a->isPressed());  // the other finger still holds a
    EXPECT_EQ(clicksA, 0);
    Frame({Finger(1, Screen(-400, 0), TouchPhase::Ended)});
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->isPressed());
}

// The press goes to the item and the drag to the list around it, since the button handles presses
// but no drags. This is what lets a list scroll when the finger lands on one of its rows.
TEST_F(PointerEvents, DragPastTheThresholdBeginsDragAndCancelsTheClick) {
    GameObject* list = Recorded("list", canvas_, {0, 0}, {600, 600});
    int clicks = 0;
    MakeButton("item", list, {0, 0}, {200, 100}, &clicks);
    Frame({Finger(1, Screen(0, 0), TouchPhase::Began)});
    Frame({Finger(1, Screen(0, 6), TouchPhase::Moved)});  // 6 px: still a tap
    EXPECT_EQ(Take(), (Log{"list:enter"}));               // the item took the press
    // The frame that crosses the threshold delivers both beginDrag and the first drag.
    Frame({Finger(1, Screen(0, 30), TouchPhase::Moved)});
    EXPECT_EQ(Take(), (Log{"list:beginDrag", "list:drag"}));
    // The item reaches 50 up from its centre, so the finger is still over it at 30. The click is
    // missing because of the drag, not because of the place.
    Frame({Finger(1, Screen(0, 30), TouchPhase::Ended)});
    EXPECT_EQ(Take(), (Log{"list:endDrag", "list:exit"}));
    EXPECT_EQ(clicks, 0);
}

// Game code may run the module by hand on top of the engine's own pass. The second pass sees the
// same input and must not deliver the press or release again.
TEST_F(PointerEvents, SecondProcessInAFrameDeliversEachPressOnce) {
    int clicks = 0;
    MakeButton("button", canvas_, {0, 0}, {200, 200}, &clicks);
    Recorded("watched", canvas_, {400, 0}, {100, 100});
    // Calls Process from Update, which gives the module an additional pass in each frame.
    struct ExtraProcess : engine::Component {
        ENGINE_COMPONENT(ExtraProcess)
        ui::InputModule* module = nullptr;
        void Update() override { module->Process(); }
    };
    engine_.CreateGameObject("feed")->AddComponent<ExtraProcess>()->module = module_;
    Frame({Finger(1, Screen(400, 0), TouchPhase::Began)});
    EXPECT_EQ(Take(), (Log{"watched:enter", "watched:down"}));
    Frame({Finger(1, Screen(400, 0), TouchPhase::Ended)});
    EXPECT_EQ(Take(), (Log{"watched:up", "watched:click", "watched:exit"}));
    // A mouse click shorter than a frame, seen by both passes.
    ui_.input().mousePresent = true;
    ui_.input().mousePosition = Screen(0, 0);
    // Not held, but with press and release both set: the button went down and up between two
    // frames. It must give one click, neither none nor two.
    ui_.input().mouseButtons[0] = {false, true, true};
    Frame();
    EXPECT_EQ(clicks, 1);
}

// Unlike a finger, the mouse is somewhere even when nothing is pressed, so enter and exit follow
// its movement and not its button.
TEST_F(PointerEvents, MouseHoversWithoutPressingAndClicks) {
    Recorded("a", canvas_, {0, 0}, {200, 200});
    ui_.input().mousePresent = true;
    ui_.input().mousePosition = Screen(0, 0);
    Frame();
    EXPECT_EQ(Take(), (Log{"a:enter"}));
    ui_.input().mouseButtons[0] = {true, true, false};
    Frame();
    ui_.input().mouseButtons[0] = {false, false, true};
    Frame();
    EXPECT_EQ(Take(), (Log{"a:down", "a:up", "a:click"}));  // still over it: no exit
    ui_.input().mouseButtons[0] = {};
    ui_.input().mousePosition = Screen(500, 0);
    Frame();
    EXPECT_EQ(Take(), (Log{"a:exit"}));
    EXPECT_FALSE(
        engine_.Service<ui::EventSystem>()->IsPointerOverGameObject(ui::kMouseLeftPointerId));
}

// An input source may stop reporting a finger without an Ended phase. It is then treated as
// released where it was last seen, so the press still ends in an up and here even a click.
TEST_F(PointerEvents, FingerDroppedWithoutAnEndIsReleased) {
    Recorded("a", canvas_, {0, 0}, {200, 200});
    Frame({Finger(4, Screen(0, 0), TouchPhase::Began)});
    Take();
    Frame();  // the source lost the finger
    EXPECT_EQ(Take(), (Log{"a:up", "a:click", "a:exit"}));
}

// Stands in for the engine's input with a list that the test fills. It reports touch support and
// no mouse, so what it feeds in arrives as fingers.
class ScriptedTouches : public ui::InputSource {
public:
    std::vector<ui::Touch> touches;
    bool touchSupported(const ui::InputState&) const override { return true; }
    bool mousePresent(const ui::InputState&) const override { return false; }
    int touchCount(const ui::InputState&) const override {
        return static_cast<int>(touches.size());
    }
    // An index outside the list is passed on to the base class, so the vector is not read past its
    // end.
    ui::Touch GetTouch(const ui::InputState& engine, int index) const override {
        if (index < 0 || index >= static_cast<int>(touches.size()))
            return InputSource::GetTouch(engine, index);
        return touches[static_cast<size_t>(index)];
    }
};

// While an override is set, it is the one source of touches; the engine's own are ignored.
TEST_F(PointerEvents, InstalledSourceReplacesTheEngineInputUntilItIsGone) {
    int clicks = 0;
    MakeButton("button", canvas_, {0, 0}, {200, 200}, &clicks);
    auto source = std::make_shared<ScriptedTouches>();
    module_->SetInputOverride(source);
    TapAt(Screen(0, 0));  // the engine's touches are not read
    EXPECT_EQ(clicks, 0);
    source->touches = {Finger(9, Screen(0, 0), TouchPhase::Began)};
    Frame();
    source->touches = {Finger(9, Screen(0, 0), TouchPhase::Ended)};
    Frame();
    EXPECT_EQ(clicks, 1);
    // The event system reads through the override as well: the list still holds the ended touch,
    // hence 1.
    EXPECT_EQ(engine_.Service<ui::EventSystem>()->input().touchCount(), 1);
    // The test holds the last owning pointer. The module does not keep the source alive, so
    // whoever installs one has to hold on to it for as long as it should work.
    source.reset();  // the override died: back to the engine's input
    EXPECT_EQ(module_->inputOverride(), nullptr);
    TapAt(Screen(0, 0));
    EXPECT_EQ(clicks, 2);
}

// A disabled module gets no further frames in which to see the finger lift, so it has to release
// what is held at once; no Frame runs before the check.
TEST_F(PointerEvents, DisablingTheModuleLetsGoOfHeldControls) {
    ui::Button* button = MakeButton("button", canvas_, {0, 0}, {200, 200});
    Frame({Finger(1, Screen(0, 0), TouchPhase::Began)});
    ASSERT_TRUE(button->isPressed());
    module_->SetEnabled(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(engine_.Service<ui::EventSystem>()->currentInputModule(), nullptr);
    module_->SetEnabled(true);
    EXPECT_EQ(engine_.Service<ui::EventSystem>()->currentInputModule(), module_);
}

}  // namespace
}  // namespace uitest
