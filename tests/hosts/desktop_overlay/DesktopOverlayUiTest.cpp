// The desktop host's overlay: the rewarded video on real time, its close
// button, input blocking, the placeholder and toast cards, scene loads and the
// handlers. A game canvas below it (sort order 100) stands in for the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "desktop/DesktopHost.h"
#include "desktop/DesktopOverlayUi.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace {

namespace ui = engine::ui;
namespace tools = engine::ui::tools;
using engine::GameObject;
using hosts::DesktopOverlayUi;

constexpr double kFrame = 1.0 / 60.0;

/// An engine with the modules InstallEngine gives the overlay (no window, no renderer).
struct UiEngine : engine::Engine {
    UiEngine() {
        ui::Install(*this);
        engine::tween::Install(*this);
    }
};

class DesktopOverlayUiTest : public ::testing::Test {
protected:
    // The overlay is built before the game canvas, so its place on top in these tests cannot come
    // from being created last.
    DesktopOverlayUiTest() : overlay_(std::make_unique<DesktopOverlayUi>(engine_)) {
        // This switch belongs to the log as a whole and not to one engine, so the destructor turns
        // it back on for the tests that follow.
        engine::Log::SetStderrEnabled(false);
        ui::Find(engine_)->SetScreenSize({1920.0f, 1080.0f});
        BuildGameCanvas(engine_);
    }
    ~DesktopOverlayUiTest() override { engine::Log::SetStderrEnabled(true); }

    /// "GameCanvas": a full-screen button "world" (counts worldClicks_) with a
    /// centred button "playBtn" (counts playClicks_) on it.
    void BuildGameCanvas(engine::Engine& engine) {
        GameObject* canvas = engine.CreateGameObject("GameCanvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>()->sortOrder = 100;
        canvas->AddComponent<ui::GraphicRaycaster>();
        // As large as the screen set in the constructor, so a touch that nothing above it takes
        // lands here and is counted.
        ui::Button* world = MakeButton(engine, "world", canvas, {1920.0f, 1080.0f});
        world->onClick.Add([this] { ++worldClicks_; });
        // A child of "world", so it is hit ahead of its parent, and a tap on it counts in
        // playClicks_ alone.
        ui::Button* play = MakeButton(engine, "playBtn", &world->gameObject(), {400.0f, 200.0f});
        play->onClick.Add([this] { ++playClicks_; });
    }

    static ui::Button* MakeButton(engine::Engine& engine, const std::string& name,
                                  GameObject* parent, glm::vec2 size) {
        GameObject* object = engine.CreateGameObject(name, parent);
        object->AddComponent<ui::RectTransform>()->sizeDelta = size;
        object->AddComponent<ui::Image>();
        return object->AddComponent<ui::Button>();
    }

    void ShowVideo(float seconds, const std::string& tag = "Coins") {
        // Answers pile up over several videos, so a test can tell one answer from two, and a
        // missing one from false.
        overlay_->ShowRewardedVideo(tag, seconds,
                                    [this](bool watched) { answers_.push_back(watched); });
    }

    /// The live (not yet destroyed) cards of one kind, oldest first.
    std::vector<GameObject*> Cards(const std::string& name) const {
        std::vector<GameObject*> cards;
        // A destroyed object can stay among the children until the engine removes it, so cards
        // already marked for removal are left out.
        for (GameObject* child : overlay_->canvas()->transform().children())
            if (child->name == name && !child->IsDestroyPending()) cards.push_back(child);
        return cards;
    }

    /// A real finger down and up at the centre of `element`, through the input module.
    void FingerTapOn(const GameObject& element) {
        const nlohmann::json rect = tools::Describe(element)["rect"];
        // The rect is read as left, top, width and height. For example [760, 440, 400, 200] has
        // its centre at 760 + 200 = 960 and 440 + 100 = 540.
        const glm::vec2 centre{rect[0].get<float>() + rect[2].get<float>() / 2,
                               rect[1].get<float>() + rect[3].get<float>() / 2};
        // Press and release each get a frame of their own, with the same finger id, so the input
        // module sees a complete tap. Time therefore moves on by two frames, which callers that
        // measure time have to subtract.
        for (ui::TouchPhase phase : {ui::TouchPhase::Began, ui::TouchPhase::Ended}) {
            ui::Touch touch;
            touch.fingerId = 1;
            touch.position = touch.rawPosition = centre;
            touch.phase = phase;
            ui::InputState& input = ui::Find(engine_)->input();
            input.touchSupported = true;
            input.touches = {touch};
            engine_.RunFrame(kFrame);
        }
        // Without this the ended touch would still be in the input state on the next frame.
        ui::Find(engine_)->input().touches.clear();
    }

    bool VideoActive() {
        return tools::Describe(engine_, "DesktopHostOverlay/video")["active"] == true;
    }
    std::string TextOf(const std::string& path) { return tools::Describe(engine_, path)["text"]; }

    UiEngine engine_;
    // Declared after engine_, so it is created once the UI and tween modules are installed and
    // destroyed while the engine still exists.
    std::unique_ptr<DesktopOverlayUi> overlay_;
    std::vector<bool> answers_;
    int worldClicks_ = 0;
    int playClicks_ = 0;
};

TEST_F(DesktopOverlayUiTest, VideoCountsDownInRealTimeAndAnswersOnceAtTheEnd) {
    // The scale 0 is a paused game. The video must take the same three seconds at each scale, so
    // the steps below are the same for all of them.
    for (float timeScale : {0.0f, 1.0f, 0.25f}) {
        SCOPED_TRACE(timeScale);
        answers_.clear();
        engine_.time().timeScale = timeScale;
        ShowVideo(3.0f, "Brawns");
        EXPECT_TRUE(VideoActive());
        EXPECT_EQ(TextOf("DesktopHostOverlay/video/tag"), "Brawns");
        EXPECT_EQ(TextOf("DesktopHostOverlay/video/title"), "Advertisement");

        struct Step {
            double until;  // real seconds since the video began
            const char* number;
            float progress;
        };
        double now = 0.0;
        // The number is the time left, rounded up: after 0.5 s of 3 s, 2.5 s remain and it shows
        // 3; after 2.9 s, 0.1 s remains and it shows 1. The progress is the part already played,
        // such as 0.5 / 3 = 0.17.
        for (const Step step :
             {Step{0.5, "3", 0.5f / 3}, Step{1.5, "2", 1.5f / 3}, Step{2.9, "1", 2.9f / 3}}) {
            // Advance takes a length of time and not a moment, so the time already passed is
            // subtracted: the second step moves by 1.5 - 0.5 = 1 s.
            engine_.Advance(step.until - now);
            now = step.until;
            EXPECT_EQ(TextOf("DesktopHostOverlay/video/countdown"), step.number) << step.until;
            EXPECT_NEAR(
                tools::Describe(engine_, "DesktopHostOverlay/video/progress")["value"].get<float>(),
                step.progress, 0.02f)
                << step.until;
            EXPECT_TRUE(answers_.empty()) << step.until;
            // The number's pop when it changed has settled on real time too.
            EXPECT_FLOAT_EQ(tools::FindByPath(engine_, "DesktopHostOverlay/video/countdown")
                                ->transform()
                                .localScale.x,
                            1.0f)
                << step.until;
        }
        // Brings the total to 2.9 + 0.15 = 3.05 s, just past the end of the video.
        engine_.Advance(0.15);
        EXPECT_EQ(answers_, std::vector<bool>{true});
        EXPECT_FALSE(VideoActive());
        EXPECT_FALSE(overlay_->videoShowing());
        // Longer than a whole video, so a countdown that started over would give a second answer
        // by now.
        engine_.Advance(4.0);
        EXPECT_EQ(answers_, std::vector<bool>{true});
    }
}

TEST_F(DesktopOverlayUiTest, CloseButtonAnswersFalseOnceAndHidesTheVideo) {
    engine_.time().timeScale = 0.0f;
    ShowVideo(3.0f);
    engine_.Advance(1.0);
    // The scale is 0 here, so closing has to work while the game is paused. The result also names
    // what the tap hit, which is printed if it missed the button.
    const tools::TapResult tap = tools::TapByPath(engine_, "DesktopHostOverlay/video/closeBtn");
    EXPECT_TRUE(tap.reached) << tap.hit;
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_FALSE(VideoActive());
    engine_.Advance(4.0);  // the countdown it stopped never ends it again
    EXPECT_EQ(answers_, std::vector<bool>{false});

    ShowVideo(1.0f);  // the next video starts afresh
    EXPECT_EQ(TextOf("DesktopHostOverlay/video/countdown"), "1");
    engine_.Advance(1.1);
    EXPECT_EQ(answers_, (std::vector<bool>{false, true}));
}

TEST_F(DesktopOverlayUiTest, GameUnderTheVideoCannotBeTapped) {
    // Shows that the button can be reached without a video; otherwise the refusals further down
    // would prove nothing.
    EXPECT_TRUE(tools::TapByPath(engine_, "GameCanvas/playBtn").reached);
    EXPECT_EQ(playClicks_, 1);

    ShowVideo(3.0f);
    engine_.RunFrame(kFrame);
    const tools::TapResult blocked = tools::TapByPath(engine_, "GameCanvas/playBtn");
    EXPECT_FALSE(blocked.reached);
    // rfind with position 0 tests for a prefix, so the tap must have hit the video or something
    // inside it, not merely missed the button.
    EXPECT_EQ(blocked.hit.rfind("DesktopHostOverlay/video", 0), 0u) << blocked.hit;
    FingerTapOn(*tools::FindByPath(engine_, "GameCanvas/playBtn"));  // a real finger too
    EXPECT_EQ(playClicks_, 1);
    // A touch that slipped past the video could also land on the full-screen button, so that count
    // is checked too.
    EXPECT_EQ(worldClicks_, 0);

    engine_.Advance(3.1);
    ASSERT_EQ(answers_, std::vector<bool>{true});
    EXPECT_TRUE(tools::TapByPath(engine_, "GameCanvas/playBtn").reached);
    EXPECT_EQ(playClicks_, 2);
}

TEST_F(DesktopOverlayUiTest, SecondVideoWhileOneShowsIsRefusedAtOnce) {
    ShowVideo(2.0f, "Coins");
    // Starts empty, and an empty optional is not equal to false. The check therefore fails if the
    // callback was not called before ShowRewardedVideo returned.
    std::optional<bool> second;
    overlay_->ShowRewardedVideo("Brawns", 2.0f, [&second](bool watched) { second = watched; });
    EXPECT_EQ(second, false);
    EXPECT_EQ(TextOf("DesktopHostOverlay/video/tag"), "Coins");  // the first one goes on
    engine_.Advance(2.1);
    EXPECT_EQ(answers_, std::vector<bool>{true});
}

TEST_F(DesktopOverlayUiTest, CardsShowTheirTextLetTouchesThroughAndFadeAway) {
    struct Case {
        const char* name;
        // Both calls take one string, so a pointer to the method lets one body test the two kinds
        // of card.
        void (DesktopOverlayUi::*show)(const std::string&);
        float seconds;
    };
    for (const Case c : {Case{"placeholder", &DesktopOverlayUi::ShowPlaceholder, 1.5f},
                         Case{"toast", &DesktopOverlayUi::Toast, 2.0f}}) {
        SCOPED_TRACE(c.name);
        engine_.time().timeScale = 0.0f;  // cards run on real time
        // Both cases run in the same fixture, so the click of the first one must not count for the
        // second.
        worldClicks_ = 0;
        ((*overlay_).*c.show)("Ad 106");
        engine_.Advance(0.5);
        std::vector<GameObject*> cards = Cards(c.name);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(tools::Describe(*cards[0])["text"], "Ad 106");
        EXPECT_FLOAT_EQ(cards[0]->GetComponent<ui::CanvasGroup>()->alpha, 1.0f);

        FingerTapOn(*cards[0]);
        EXPECT_EQ(worldClicks_, 1);  // the game under the card took the tap

        // Stops 0.1 s before the card's end: 0.5 s have passed and the finger tap took two more
        // frames. For the placeholder that makes 1.4 of its 1.5 s, and the 0.2 s added afterwards
        // lead to 1.6 s, when it has to be gone.
        engine_.Advance(c.seconds - 0.5 - 2 * kFrame - 0.1);
        // This has to stop the test if the card is gone, because the next line still uses the
        // pointer fetched before the tap.
        ASSERT_EQ(Cards(c.name).size(), 1u);
        EXPECT_LT(cards[0]->GetComponent<ui::CanvasGroup>()->alpha, 0.5f);  // fading out
        engine_.Advance(0.2);
        EXPECT_TRUE(Cards(c.name).empty());
        EXPECT_EQ(tools::FindByPath(engine_, std::string("DesktopHostOverlay/") + c.name), nullptr);
    }
}

TEST_F(DesktopOverlayUiTest, ToastsStackThreeAtATimeAndTheRestWait) {
    for (const char* text : {"one", "two", "three", "four"}) overlay_->Toast(text);
    engine_.Advance(0.5);
    std::vector<GameObject*> shown = Cards("toast");
    ASSERT_EQ(shown.size(), 3u);
    // Holds the bottom edge of the card before. The start of -1 lets the first card sit at the
    // very top of the screen, and y grows downwards.
    float previousTop = -1.0f;
    for (size_t i = 0; i < shown.size(); ++i) {
        const nlohmann::json state = tools::Describe(*shown[i]);
        EXPECT_EQ(state["text"], std::vector<std::string>({"one", "two", "three"})[i]);
        const float top = state["rect"][1];
        const float height = state["rect"][3];
        EXPECT_GE(top, previousTop) << "each toast lies below the one before";
        previousTop = top + height;
    }

    // At 0.5 + 1.6 = 2.1 s the 2 s of the first three are over. "four" starts its own time only
    // when a place is free, so it is still there now and gone after the next 2.1 s.
    engine_.Advance(1.6);  // the first three are gone; "four" takes the top place
    shown = Cards("toast");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(tools::Describe(*shown[0])["text"], "four");
    EXPECT_LT(tools::Describe(*shown[0])["rect"][1].get<float>(),
              300.0f);  // upper part of the screen

    engine_.Advance(2.1);
    EXPECT_TRUE(Cards("toast").empty());
}

TEST_F(DesktopOverlayUiTest, OverlaySurvivesASceneLoadAndStaysOnTop) {
    // The builder counts into the same fixture members, so playClicks_ and worldClicks_ also serve
    // the canvas of the new scene.
    engine_.scenes().Add("Level1", [this](engine::Engine& engine) { BuildGameCanvas(engine); });
    ShowVideo(2.0f);
    overlay_->Toast("still here");
    engine_.LoadScene("Level1");
    engine_.Advance(0.5);

    ASSERT_EQ(engine_.activeSceneName(), "Level1");
    ASSERT_NE(overlay_->canvas(), nullptr);
    EXPECT_TRUE(VideoActive());
    // Half a second is well inside the toast's 2 s, so if it were missing, the scene load would
    // have taken it.
    EXPECT_EQ(Cards("toast").size(), 1u);
    EXPECT_FALSE(tools::TapByPath(engine_, "GameCanvas/playBtn")
                     .reached);  // the new scene's canvas is below

    // Makes 2.1 s in total for a video of 2 s: the countdown went on across the load and its
    // callback still arrived.
    engine_.Advance(1.6);
    EXPECT_EQ(answers_, std::vector<bool>{true});
    EXPECT_TRUE(tools::TapByPath(engine_, "GameCanvas/playBtn").reached);
}

TEST_F(DesktopOverlayUiTest, EveryControlAndTextMeetsTheLook) {
    ShowVideo(3.0f);
    overlay_->Toast("A toast");
    overlay_->ShowPlaceholder("Ad 144");
    // All three kinds of element are on screen at this point, so one check covers them together.
    engine_.Advance(0.3);
    // The check returns a list of complaints. Comparing it with an empty list makes a failure
    // print each of them.
    EXPECT_EQ(tools::CheckTouchTargetsAndTextSizes(*overlay_->canvas()),
              std::vector<std::string>{});
}

TEST_F(DesktopOverlayUiTest, VideoSpeaksTheLanguageOfTheLayouts) {
    ShowVideo(3.0f);
    EXPECT_EQ(TextOf("DesktopHostOverlay/video/title"), "Advertisement");
    ASSERT_TRUE(tools::TapByPath(engine_, "DesktopHostOverlay/video/closeBtn").reached);
    engine_.RunFrame(kFrame);
    // Set while no video is showing, so the title has to be picked anew when the next one opens.
    ui::Find(engine_)->SetTextVariantPicker(ui::PickVariantNamed("zh"));
    ShowVideo(3.0f);
    EXPECT_EQ(TextOf("DesktopHostOverlay/video/title"), "广告");
}

TEST_F(DesktopOverlayUiTest, ShakeAndQuitGoToTheInstalledHandlers) {
    {
        engine::LogCapture log;
        overlay_->Shake(0.4f);
        EXPECT_TRUE(log.Contains("shake")) << "without a handler it is only logged";
        // With no handler installed, quitting falls back to a request to the engine itself.
        overlay_->Quit();
        EXPECT_TRUE(engine_.quitRequested());
    }
    // A second engine is needed because the first one already has its quit request set. Here the
    // flag must stay false, which shows that the handler replaces the fallback and does not run
    // beside it.
    UiEngine other;
    DesktopOverlayUi handled(other);
    std::vector<float> shakes;
    int quits = 0;
    handled.SetShakeHandler([&shakes](float seconds) { shakes.push_back(seconds); });
    handled.SetQuitHandler([&quits] { ++quits; });
    handled.Shake(0.15f);
    handled.Quit();
    EXPECT_EQ(shakes, std::vector<float>{0.15f});
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(other.quitRequested());
}

TEST_F(DesktopOverlayUiTest, DestroyingTheOverlayDropsAPendingVideoSafely) {
    ShowVideo(1.0f);
    overlay_->Toast("bye");
    engine_.Advance(0.2);
    overlay_.reset();
    EXPECT_EQ(tools::FindByPath(engine_, "DesktopHostOverlay"), nullptr);
    // Runs well past the 1 s of the video. Its callback must not fire late, and the destruction
    // itself must not have answered either, so the list stays empty.
    engine_.Advance(3.0);  // the tweens went with their objects
    EXPECT_TRUE(answers_.empty());
}

// The host and this overlay together: what the game's commands turn into.
struct AnswerLog : engine::Component {
    ENGINE_COMPONENT(AnswerLog)
    std::vector<std::pair<std::string, std::string>> answers;
    bool ReceiveMessage(std::string_view method, const std::string& arg) override {
        answers.emplace_back(std::string(method), arg);
        return true;
    }
};

TEST_F(DesktopOverlayUiTest, DesktopHostCommandsShowOnTheOverlay) {
    // The host sends its answers to an object of this name, so the log has to sit there.
    auto* log = engine_.CreateGameObject(hosts::DesktopHost::kReceiver)->AddComponent<AnswerLog>();
    hosts::DesktopHostConfig config;
    config.rewardedVideoSeconds = 2.0f;
    config.shortcutsFile =
        (std::filesystem::temp_directory_path() / "brawn-overlay-unused.json").string();
    // Takes the real overlay of the fixture, so a command travels through the host into the UI
    // tree, where its texts can be read back.
    hosts::DesktopHost host(engine_, config, *overlay_);

    engine_.time().timeScale = 0.0f;
    host.Send("TestADShowVideo", "Coins");
    host.Send("ADShowNative", "106");
    EXPECT_EQ(TextOf("DesktopHostOverlay/video/tag"), "Coins");
    EXPECT_EQ(TextOf("DesktopHostOverlay/placeholder/label"), "Ad 106");
    // Just past the 2 s set in the configuration, so the first video is over before the next one
    // is requested; a request during it would be refused.
    engine_.Advance(2.1);
    host.Send("ADShowVideo", "Brawns");
    engine_.RunFrame(kFrame);
    tools::TapByPath(engine_, "DesktopHostOverlay/closeBtn");
    engine_.RunFrame(kFrame);
    ASSERT_EQ(log->answers.size(), 2u);
    EXPECT_EQ(log->answers[0], (std::pair<std::string, std::string>{"callMsg", "ok"}));
    EXPECT_EQ(log->answers[1].first, "callFail");
}

}  // namespace
