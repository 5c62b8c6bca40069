// The page's touch messages as the UI's touches.
#include "WebInputFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "game/webinput/WebInputComponents.h"
#include "game/webinput/ZorWebGLTouchInputOverride.h"

namespace webinputtest {
namespace {

using engine::LogCapture;
using engine::ui::TouchPhase;

// Puts the feed on the input module's own object, so adding the component is enough to install it.
// Tests send messages to feed_ and look at the result through Read, the way the UI would, with the
// feed's public fields as a second check.
class TouchFeed : public WebInputTest {
protected:
    explicit TouchFeed(bool inWebPage = true) : WebInputTest(inWebPage) {
        feed_ = module_->gameObject().AddComponent<ZorWebGLTouchInputOverride>();
    }
    /// The touches as the UI reads them (the current input module's source).
    engine::ui::InputReader Read() const {
        return engine_.Service<engine::ui::EventSystem>()->input();
    }
    /// A frame with no touches of the engine's own: only the page's count.
    void Step() { engine_.RunFrame(uitest::kFrame); }

    ZorWebGLTouchInputOverride* feed_ = nullptr;
};

// Being installed means that the feed replaces the engine's touches, not that it adds to them:
// finger 7 below is handed to the engine and is not counted.
TEST_F(TouchFeed, InAWebPageItBecomesTheInputModulesSource) {
    EXPECT_TRUE(feed_->_isWebGLPlatform);
    EXPECT_TRUE(feed_->_isInitialized);
    EXPECT_EQ(ZorWebGLTouchInputOverride::_instance(), feed_);
    EXPECT_EQ(module_->inputOverride().get(), feed_);
    // The page's messages are sent to this name, so the feed has to give it to its object.
    EXPECT_EQ(module_->gameObject().name, "EventSystem");
    // The engine's own fingers are no longer read.
    Frame({Finger(7, uitest::Screen(0, 0), TouchPhase::Began)});
    EXPECT_EQ(Read().touchCount(), 0);
    EXPECT_TRUE(Read().touchSupported());
    EXPECT_FALSE(Read().mousePresent());
}

struct ParseCase {
    const char* what;
    const char* data;
    const char* logged;  // the error line, or nullptr when the touch is taken
};

class TouchParsing : public TouchFeed, public ::testing::WithParamInterface<ParseCase> {};

// A message is taken whole or not at all: a bad field is logged and leaves no touch behind. The
// good case reads "3,100.5,200,1712345678901" as finger 3 at (100.5, 200), phase began.
TEST_P(TouchParsing, OnlyFourWellFormedFieldsMakeATouch) {
    const ParseCase c = GetParam();
    LogCapture log;
    feed_->OnWebGLTouchStart(c.data);
    if (c.logged) {
        EXPECT_TRUE(log.HasLine(c.logged)) << c.data;
        EXPECT_EQ(Read().touchCount(), 0);
        EXPECT_EQ(feed_->_touches.size(), 0u);
    } else {
        ASSERT_EQ(Read().touchCount(), 1);
        const engine::ui::Touch touch = Read().GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        EXPECT_EQ(touch.position, glm::vec2(100.5f, 200.0f));
        EXPECT_EQ(touch.phase, TouchPhase::Began);
        EXPECT_TRUE(log.HasLine("Touch start: id=3, x=100.5, y=200"));
    }
}

// The length in the message is the number of fields between commas, so empty data counts as 1.
// Coordinates may have a fraction but the identifier may not, and 4294967296 (2 to the 32nd) is
// refused rather than wrapped to 0. The good time stamp is itself beyond 32 bits, so that field
// needs a wider type.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchParsing,
    ::testing::Values(
        ParseCase{"four fields", "3,100.5,200,1712345678901", nullptr},
        ParseCase{"five fields", "3,100,200,17,9",
                  "Invalid touch data format: 3,100,200,17,9 (length: 5)"},
        ParseCase{"three fields", "3,100,200", "Invalid touch data format: 3,100,200 (length: 3)"},
        ParseCase{"empty", "", "Invalid touch data format:  (length: 1)"},
        ParseCase{"identifier not a number", "a,100,200,17",
                  "Error parsing touch data: Input string was not in a correct format."},
        ParseCase{"fraction in the identifier", "3.5,100,200,17",
                  "Error parsing touch data: Input string was not in a correct format."},
        ParseCase{"identifier beyond 32 bits", "4294967296,100,200,17",
                  "Error parsing touch data: Value was either too large or too small for an "
                  "Int32."},
        ParseCase{"empty coordinate", "3,,200,17",
                  "Error parsing touch data: Input string was not in a correct format."},
        ParseCase{"time stamp not a number", "3,100,200,soon",
                  "Error parsing touch data: Input string was not in a correct format."}),
    uitest::ByWhat());

// Each delta is measured from the previous message: (110, 190) - (100, 200) = (10, -10), then
// (112, 185) - (110, 190) = (2, -5). The raw position stays where the finger started.
TEST_F(TouchFeed, StartMoveEndTracksDeltasAndKeepsTheRawPosition) {
    feed_->OnWebGLTouchStart("3,100,200,1");
    // Ends the frame of the start; without it the phase would still be began after the move.
    Step();
    feed_->OnWebGLTouchMove("3,110,190,2");
    engine::ui::Touch touch = Read().GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.deltaPosition, glm::vec2(10.0f, -10.0f));
    EXPECT_EQ(touch.position, glm::vec2(110.0f, 190.0f));
    EXPECT_EQ(touch.rawPosition, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(feed_->_touches[0].lastPosition, glm::vec2(110.0f, 190.0f));

    feed_->OnWebGLTouchEnd("3,112,185,3");
    ASSERT_EQ(Read().touchCount(), 1);  // readable until the next frame
    touch = Read().GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    EXPECT_EQ(touch.deltaPosition, glm::vec2(2.0f, -5.0f));
    Step();
    EXPECT_EQ(Read().touchCount(), 0);
    EXPECT_EQ(feed_->_touchStartCount, 1);
    EXPECT_EQ(feed_->_touchMoveCount, 1);
    EXPECT_EQ(feed_->_touchEndCount, 1);
}

// A quick finger can start and move before the UI has read anything. The phase has to stay began,
// or the button would not see the press and the click would be lost; the move still shows in the
// delta.
TEST_F(TouchFeed, AMoveInTheFrameOfItsStartStillShowsThePress) {
    int clicks = 0;
    MakeButton("button", canvas_, {0, 0}, {200, 200}, &clicks);
    const glm::vec2 at = uitest::Screen(0, 0);
    feed_->OnWebGLTouchStart("1," + std::to_string(at.x) + "," + std::to_string(at.y) + ",1");
    feed_->OnWebGLTouchMove("1," + std::to_string(at.x + 2) + "," + std::to_string(at.y) + ",2");
    EXPECT_EQ(Read().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Read().GetTouch(0).deltaPosition, glm::vec2(2.0f, 0.0f));
    Step();
    feed_->OnWebGLTouchEnd("1," + std::to_string(at.x + 2) + "," + std::to_string(at.y) + ",3");
    Step();
    EXPECT_EQ(clicks, 1);
}

// Takes the page's own way in, by object name and method name, instead of calling the feed
// directly. The point (960, 540) falls on the button at the canvas centre.
TEST_F(TouchFeed, MessagesToTheEventSystemObjectDriveButtons) {
    int clicks = 0;
    MakeButton("button", canvas_, {0, 0}, {200, 200}, &clicks);
    engine_.SendMessage("EventSystem", "OnWebGLTouchStart", "11,960,540,1");
    Step();
    engine_.SendMessage("EventSystem", "OnWebGLTouchEnd", "11,960,540,2");
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Read().touchCount(), 0);
}

struct UnknownCase {
    const char* what;
    const char* method;  // the page's message
    int (*counter)(const ZorWebGLTouchInputOverride&);
    const char* warning;
};

class UnknownFinger : public TouchFeed, public ::testing::WithParamInterface<UnknownCase> {};

// Finger 1 is down and the message is about finger 9, so a change to finger 1's position or phase
// would show. The counter still goes up to 1, since it counts messages received and not touches
// changed.
TEST_P(UnknownFinger, IsAWarningThatOnlyCounts) {
    const UnknownCase c = GetParam();
    feed_->OnWebGLTouchStart("1,5,5,0");
    LogCapture log;
    EXPECT_TRUE(feed_->ReceiveMessage(c.method, "9,50,60,1"));
    EXPECT_TRUE(log.HasLine(c.warning));
    EXPECT_EQ(c.counter(*feed_), 1);
    ASSERT_EQ(Read().touchCount(), 1);
    EXPECT_EQ(Read().GetTouch(0).position, glm::vec2(5.0f, 5.0f));
    EXPECT_EQ(Read().GetTouch(0).phase, TouchPhase::Began);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownFinger,
    ::testing::Values(
        UnknownCase{"move", "OnWebGLTouchMove",
                    [](const ZorWebGLTouchInputOverride& f) { return f._touchMoveCount; },
                    "Touch move received for unknown identifier: 9"},
        UnknownCase{"end", "OnWebGLTouchEnd",
                    [](const ZorWebGLTouchInputOverride& f) { return f._touchEndCount; },
                    "Touch end received for unknown identifier: 9"},
        UnknownCase{"cancel", "OnWebGLTouchCancel",
                    [](const ZorWebGLTouchInputOverride& f) { return f._touchCancelCount; },
                    "Touch cancel received for unknown identifier: 9"}),
    uitest::ByWhat());

// Touches are listed by when they started, not by identifier: 5 comes before 2.
TEST_F(TouchFeed, FingersKeepTheOrderOfTheirStarts) {
    feed_->OnWebGLTouchStart("5,10,10,0");
    feed_->OnWebGLTouchStart("2,20,20,0");
    EXPECT_EQ(Read().GetTouch(0).fingerId, 5);
    EXPECT_EQ(Read().GetTouch(1).fingerId, 2);
    Step();
    feed_->OnWebGLTouchCancel("5,10,10,1");
    // A cancelled finger stays readable for its last frame, just as an ended one does. Once it is
    // gone finger 2 moves up to index 0, so an index is no lasting handle on a finger.
    EXPECT_EQ(Read().touchCount(), 2);
    Step();
    ASSERT_EQ(Read().touchCount(), 1);
    EXPECT_EQ(Read().GetTouch(0).fingerId, 2);
    // A restart of a finger that ended in this frame reuses its entry.
    feed_->OnWebGLTouchEnd("2,20,20,2");
    feed_->OnWebGLTouchStart("2,30,40,3");
    // Still one entry: the restart turns the ended touch back to began, and its raw position is
    // the new start (30, 40), not the old (20, 20).
    ASSERT_EQ(Read().touchCount(), 1);
    EXPECT_EQ(Read().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Read().GetTouch(0).rawPosition, glm::vec2(30.0f, 40.0f));
}

// With one touch, -1 and 1 are the nearest indexes outside the range on either side. The reader
// gets a blank touch and not a failure, so callers have to go by the count to know whether a touch
// is real.
TEST_F(TouchFeed, AnIndexOutOfRangeGivesTheZeroTouchAndAWarning) {
    feed_->OnWebGLTouchStart("4,10,20,0");
    for (int index : {-1, 1}) {
        LogCapture log;
        const engine::ui::Touch touch = Read().GetTouch(index);
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_EQ(touch.position, glm::vec2(0.0f));
        EXPECT_EQ(touch.pressure, 0.0f);
        EXPECT_EQ(touch.tapCount, 0);
        EXPECT_TRUE(log.HasLine("GetTouch: index " + std::to_string(index) +
                                " out of range, touchCount=1"));
    }
    LogCapture log;
    const engine::ui::Touch touch = Read().GetTouch(0);
    EXPECT_TRUE(log.HasLine("GetTouch: index=0, id=4, phase=Began, position=(10.00, 20.00)"));
    // The page sends no pressure, tap count or radius, so the feed fills in these constants.
    EXPECT_EQ(touch.pressure, 1.0f);
    EXPECT_EQ(touch.maximumPossiblePressure, 1.0f);
    EXPECT_EQ(touch.tapCount, 1);
    EXPECT_EQ(touch.radius, 1.0f);
    EXPECT_FLOAT_EQ(touch.radiusVariance, 0.1f);
    EXPECT_GT(feed_->_touches[0].lastUpdateTime, 638000000000000000LL);  // after year 2022
}

// Disabling logs the totals, takes the feed out of the module and drops its touches; enabling
// installs it again with the counters at zero.
TEST_F(TouchFeed, DisablingAndEnablingResetsCountersAndForgetsTouches) {
    feed_->OnWebGLTouchStart("1,10,10,0");
    // Finger 8 never started, but the message counts all the same and makes the Move=1 below.
    feed_->OnWebGLTouchMove("8,10,10,0");
    {
        LogCapture log;
        feed_->SetEnabled(false);
        EXPECT_TRUE(log.HasLine("Touch events: Start=1, Move=1, End=0, Cancel=0"));
    }
    EXPECT_EQ(module_->inputOverride(), nullptr);
    EXPECT_TRUE(feed_->_touches.empty());
    feed_->SetEnabled(true);
    EXPECT_EQ(module_->inputOverride().get(), feed_);
    EXPECT_EQ(feed_->_touchStartCount, 0);
    EXPECT_EQ(feed_->_touchMoveCount, 0);
    EXPECT_EQ(Read().touchCount(), 0);
    LogCapture log;
    feed_->PrintTouchStats();
    EXPECT_TRUE(log.HasLine("Platform: WebGL"));
    EXPECT_TRUE(log.HasLine("Touch events: Start=0, Move=0, End=0, Cancel=0"));
    EXPECT_TRUE(log.HasLine("Current touches: 0"));
}

// The other object has an input module of its own, so the feed already running is the only reason
// to leave.
TEST_F(TouchFeed, ASecondComponentRemovesItself) {
    engine::GameObject* other = engine_.CreateGameObject("Other", canvas_);
    other->AddComponent<engine::ui::InputModule>();
    auto* second = other->AddComponent<ZorWebGLTouchInputOverride>();
    engine::Ref<ZorWebGLTouchInputOverride> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    // The rejected feed must leave the name alone, as the page finds its target by it.
    EXPECT_EQ(other->name, "Other");
    EXPECT_EQ(ZorWebGLTouchInputOverride::_instance(), feed_);
    feed_->OnWebGLTouchStart("1,10,10,0");
    EXPECT_EQ(feed_->_touches.size(), 1u);
}

class CanvasFeed : public WebInputTest {};

// Other has an input module too and must be passed over. A second call finds the feed in place and
// adds nothing.
TEST_F(CanvasFeed, GoesOnceOnTheEventSystemOfTheCanvas) {
    engine::GameObject* other = engine_.CreateGameObject("Other", canvas_);
    other->AddComponent<engine::ui::InputModule>();
    AddWebTouchFeed(*canvas_);
    AddWebTouchFeed(*canvas_);
    EXPECT_EQ(module_->gameObject().GetComponents<ZorWebGLTouchInputOverride>().size(), 1u);
    EXPECT_EQ(other->GetComponent<ZorWebGLTouchInputOverride>(), nullptr);
    EXPECT_EQ(module_->inputOverride().get(), ZorWebGLTouchInputOverride::_instance());
}

// The privacy screen's scene has its own event system and feed; the panels' canvas,
// which lasts the whole run, can be made while that feed is still the page's one.
TEST_F(CanvasFeed, ALastingCanvasTakesTheFingersOnceTheScreenWithTheFeedIsGone) {
    AddWebTouchFeed(*canvas_);  // the screen of the first scene
    engine::Ref<ZorWebGLTouchInputOverride> screenFeed(ZorWebGLTouchInputOverride::_instance());
    ASSERT_TRUE(screenFeed);

    engine::GameObject* panels = MakeCanvas("Panels", 1);
    engine::GameObject* events = engine_.CreateGameObject("EventSystem", panels);
    auto* panelsModule = events->AddComponent<engine::ui::InputModule>();
    int clicks = 0;
    MakeButton("play", panels, {0, 0}, {200, 200}, &clicks);
    // Carries the panels through the scene load that destroys the first canvas.
    engine_.DontDestroyOnLoad(panels);
    // Asked for while the first feed is still the registered one, so nothing is added yet; the
    // request is kept and met after the scene load without a second call.
    AddWebTouchFeed(*panels);
    engine_.RunFrame(uitest::kFrame);
    EXPECT_EQ(events->GetComponent<ZorWebGLTouchInputOverride>(), nullptr);  // one feed at a time
    EXPECT_EQ(ZorWebGLTouchInputOverride::_instance(), screenFeed.get());

    engine_.scenes().Add("Menu", [](engine::Engine&) {});
    engine_.LoadScene("Menu");
    // The load takes effect within this frame: the old feed goes and the panels' object gets its
    // own.
    engine_.RunFrame(uitest::kFrame);
    ASSERT_FALSE(screenFeed);
    auto* feed = events->GetComponent<ZorWebGLTouchInputOverride>();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(ZorWebGLTouchInputOverride::_instance(), feed);
    EXPECT_EQ(panelsModule->inputOverride().get(), feed);

    // The page's messages reach it by the object's name and press the canvas's button.
    engine_.SendMessage("EventSystem", "OnWebGLTouchStart", "4,960,540,1");
    engine_.RunFrame(uitest::kFrame);
    engine_.SendMessage("EventSystem", "OnWebGLTouchEnd", "4,960,540,2");
    engine_.RunFrame(uitest::kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(feed->_touchStartCount, 1);

    // Later scene loads leave it alone.
    engine_.LoadScene("Menu");
    engine_.RunFrame(uitest::kFrame);
    EXPECT_EQ(events->GetComponents<ZorWebGLTouchInputOverride>().size(), 1u);
    EXPECT_EQ(ZorWebGLTouchInputOverride::_instance(), feed);
}

// Without an input module there is nowhere to install the feed. It still becomes the instance,
// keeps its object's name, takes messages and has no ended touch left after the frame.
TEST(TouchFeedWithoutModule, LogsAndStaysRegisteredButUninstalled) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    engine::ui::Install(engine);
    engine.Provide<engine::platform::Platform>(
        std::make_shared<PretendPlatform>(engine::platform::Backend::Web));
    LogCapture log;
    auto* feed = engine.CreateGameObject("Feed")->AddComponent<ZorWebGLTouchInputOverride>();
    EXPECT_TRUE(log.HasLine("ZorWebGLTouchInputOverride: no InputModule found on Feed"));
    EXPECT_EQ(ZorWebGLTouchInputOverride::_instance(), feed);
    EXPECT_EQ(feed->gameObject().name, "Feed");
    feed->OnWebGLTouchStart("1,10,10,0");
    feed->OnWebGLTouchEnd("1,10,10,1");
    engine.RunFrame(uitest::kFrame);
    EXPECT_TRUE(feed->_touches.empty());
}

class TouchFeedOutsideAPage : public TouchFeed {
protected:
    TouchFeedOutsideAPage() : TouchFeed(false) {}
};

// Outside a page messages are dropped without a word: the first has five fields, which in a page
// logs an error, and here leaves no line.
TEST_F(TouchFeedOutsideAPage, StaysInertAndSilent) {
    EXPECT_FALSE(feed_->_isWebGLPlatform);
    EXPECT_EQ(module_->inputOverride(), nullptr);
    LogCapture log;
    feed_->OnWebGLTouchStart("1,2,3,4,5");
    feed_->OnWebGLTouchStart("1,10,10,0");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(feed_->_touches.empty());
    // The engine's fingers still reach the UI.
    Frame({Finger(7, uitest::Screen(0, 0), TouchPhase::Began)});
    EXPECT_EQ(Read().touchCount(), 1);
    // Asked directly, it answers as a source off the web does.
    const engine::ui::InputState state;
    EXPECT_EQ(feed_->touchCount(state), 0);
    EXPECT_FALSE(feed_->touchSupported(state));
    EXPECT_EQ(feed_->GetTouch(state, 0).fingerId, 0);
}

// Each pass builds an engine of its own, so the first feed is gone before the second one starts
// and cannot make it remove itself.
TEST(TouchFeedStart, LogsWhereItRuns) {
    engine::Log::SetStderrEnabled(false);
    for (auto backend : {engine::platform::Backend::Web, engine::platform::Backend::Desktop}) {
        engine::Engine engine;
        engine::ui::Install(engine);
        engine.Provide<engine::platform::Platform>(std::make_shared<PretendPlatform>(backend));
        engine::GameObject* object = engine.CreateGameObject("Input");
        object->AddComponent<engine::ui::InputModule>();
        LogCapture log;
        object->AddComponent<ZorWebGLTouchInputOverride>();
        const bool web = backend == engine::platform::Backend::Web;
        // The component starts and renames its object on both back ends; only the other two lines
        // depend on the platform.
        EXPECT_EQ(log.HasLine("WebGL touch input component initialized"), true);
        EXPECT_EQ(log.HasLine("WebGL touch system initialized"), web);
        EXPECT_EQ(log.HasLine("Not in WebGL platform, using default input system"), !web);
        EXPECT_EQ(object->name, "EventSystem");
    }
}

}  // namespace
}  // namespace webinputtest

namespace webinputtest {
namespace {

// With no platform service at all the answer is no, so callers may ask before one is provided. A
// headless run is not a page either.
TEST(WebPageQuery, OnlyTheWebBackEndIsAWebPage) {
    engine::Engine none;
    EXPECT_FALSE(engine::platform::GetIsWebGL(none));
    using engine::platform::Backend;
    for (auto [backend, web] : {std::pair{Backend::Web, true}, std::pair{Backend::Desktop, false},
                                std::pair{Backend::Headless, false}}) {
        engine::Engine engine;
        engine.Provide<engine::platform::Platform>(std::make_shared<PretendPlatform>(backend));
        EXPECT_EQ(engine::platform::GetIsWebGL(engine), web);
    }
}

}  // namespace
}  // namespace webinputtest
