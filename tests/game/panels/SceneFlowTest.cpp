// The scene chain and its scripts: the start screen's timeline and its
// picture, the loading screens, the loading scenes leaving a paused level, the
// hero chosen by the saved skin, the host requests on a timer, and one trip
// from the first scene to a level and back home.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameWorld.h"
#include "ProbePanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTools.h"
#include "game/framework/BKMusic.h"
#include "game/framework/FDScene.h"
#include "game/framework/FDYScene.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/framework/GameScene.h"
#include "game/framework/LoadPanel.h"
#include "game/framework/StartPanel.h"
#include "game/framework/UIManager.h"
#include "game/framework/backtomain.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/MainPanel.h"
#include "game/ui/menus/PausePanel.h"

namespace {

/// Valid Base64 that is no picture: the host's "nothing for you" answer.
constexpr const char* kNoPicture = "_Zorl_AAAA";

// Plays the game's scenes against the test host and judges them by the active scene, the
// registered panels and the commands the host received. Tests that begin at the start scene let it
// bring its own objects; those that jump to a later scene call CreateReceiver first. A loaded
// scene needs two frames before its scripts have started, which LoadAndSettle allows for. Most
// timings are checked as a pair of samples, one just before the expected moment and one just
// after.
class SceneFlow : public GameWorld {
protected:
    SceneFlow() { RegisterGameScenes(engine); }

    UIManager& ui() { return UIManager::Instance(); }
    const std::string& scene() const { return engine.activeSceneName(); }
    /// Runs frames until the host has been sent `command` with `param` (at most 5 s).
    void RunUntilSent(const char* command, const char* param) {
        // 300 frames of 1/60 s make the 5 s limit. The host's record is never cleared here, so a
        // command sent earlier ends the loop at once.
        for (int i = 0; i < 300 && !host->Sent(command, param); ++i) Frames(1);
        ASSERT_TRUE(host->Sent(command, param)) << command << " " << param;
    }
    /// Index of the first command `command` `param` in the host's record, or -1.
    int IndexOf(const char* command, const char* param) const {
        // Command and parameter must both match, so "CustomizeImg" with "1" and with "2" are
        // different entries.
        const auto& all = host->commands();
        auto found = std::find(all.begin(), all.end(), HostCommand{command, param});
        return found == all.end() ? -1 : static_cast<int>(found - all.begin());
    }
    // Null once the panel has been destroyed, because FindPanel does not create a new one.
    StartPanel* Start() { return dynamic_cast<StartPanel*>(ui().FindPanel("StartPanel")); }
    void LoadAndSettle(const char* name) {
        engine.LoadScene(name);
        Frames(2);  // built at the end of the first frame, its scripts start in the second
        ASSERT_EQ(scene(), name);
    }
};

// ---- Start screen ----------------------------------------------------------------

struct StartCase {
    const char* name;
    const char* answer;     // the host's answer to "CustomizeImg" 1; nullptr: none
    bool picture;           // the background shows the default start picture
    double barStartsAfter;  // seconds after the request
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartScreen : public SceneFlow, public ::testing::WithParamInterface<StartCase> {};

// The clock of this test starts at the picture request. The bar starts on the answer or after 1 s
// of silence, shows its slider 0.5 s later and changes the scene 3.5 s after its start. With a
// silent host that means a slider at 1.5 s and the menu at 4.5 s, sampled at 4.4 s and 4.6 s.
TEST_P(StartScreen, BarStartsOnTheAnswerOrAfterOneSecondAndLastsThreeAndAHalf) {
    const StartCase& c = GetParam();
    engine.LoadScene(1);
    // Waiting for the request itself, not for a fixed number of frames, ties the timeline to it
    // however long the scene takes to get there.
    RunUntilSent("CustomizeImg", "1");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    ASSERT_NE(BKMusic::Instance(), nullptr);
    EXPECT_TRUE(BKMusic::Instance()->_bgmSource->isPlaying());
    StartPanel* panel = Start();
    ASSERT_NE(panel, nullptr);
    // Until an answer brings a picture the background is plain black, and the fill is still fully
    // transparent.
    EXPECT_EQ(panel->bgImg->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(panel->fillImg->color.a, 0.0f);
    EXPECT_FALSE(panel->slider->gameObject().activeSelf());

    const double requested = engine.time().unscaledTime;
    // An answer begins with the number of the request it belongs to: "1" and "_Zorl_" go out as
    // "1_Zorl_".
    if (c.answer) host->Answer("callImgArr", std::string("1") + c.answer);
    // At this point the bar counts as started although nothing of it can be seen yet, so the two
    // states are checked separately.
    Advance(c.barStartsAfter + 0.45);
    EXPECT_TRUE(panel->barStarted());
    EXPECT_FALSE(panel->slider->gameObject().activeSelf());  // the 0.5 s real-time wait
    Advance(0.1);
    EXPECT_TRUE(panel->slider->gameObject().activeSelf());
    if (c.picture) {
        EXPECT_EQ(panel->bgImg->sprite(), defaultPictures[0]);
        EXPECT_EQ(panel->bgImg->color, glm::vec4(1.0f));
    } else {
        EXPECT_EQ(panel->bgImg->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }

    // Advances run in whole frames and may overshoot, so the remaining time is worked out from the
    // clock. With a silent host about 1.55 s have passed and about 2.85 s are left to 4.4 s.
    Advance(c.barStartsAfter + 3.4 - (engine.time().unscaledTime - requested));
    EXPECT_EQ(scene(), "StartScene");
    EXPECT_LT(panel->slider->value(), 1.0f);
    Advance(0.2);
    EXPECT_EQ(scene(), "MainScene");
    EXPECT_TRUE(host->Sent("ADShowNative", "144"));
    // Outlasts the 0.5 s fade-out that begins when the bar is full.
    Advance(0.6);
    EXPECT_EQ(Start(), nullptr);  // hidden, faded out and destroyed
}

INSTANTIATE_TEST_SUITE_P(Timeline, StartScreen,
                         ::testing::Values(StartCase{"PromptPicture", "_Zorl_", true, 0.0},
                                           StartCase{"PromptNoPicture", kNoPicture, false, 0.0},
                                           StartCase{"HostSilent", nullptr, false, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlow, StartScreenReachesItsPlacementsInOrder) {
    engine.LoadScene(1);
    RunUntilSent("CustomizeImg", "1");
    const int home = IndexOf("ADShowNative", "106");
    const int load = IndexOf("ADShowNative", "102");
    const int picture = IndexOf("CustomizeImg", "1");
    // IndexOf gives -1 for a command that was never sent, which would slip through a less-than
    // check. With the first index known to be at least 0, the chain below proves that the others
    // were sent as well.
    EXPECT_GE(IndexOf("onReady", ""), 0);
    EXPECT_LT(IndexOf("onReady", ""), home);
    EXPECT_LT(home, load);
    EXPECT_LT(load, picture);
}

struct LateCase {
    const char* name;
    const char* answer;
    bool picture;
};

void PrintTo(const LateCase& c, std::ostream* os) {
    *os << c.name;
}

class StartScreenLateAnswer : public SceneFlow, public ::testing::WithParamInterface<LateCase> {};

// An answer that comes after the bar has started by itself may change the background but not the
// timing. A bar restarted at 2 s would reach the menu at 5.5 s, so finding the menu at about 4.6 s
// rules that out.
TEST_P(StartScreenLateAnswer, SwitchesTheBackgroundWithoutRestartingTheBar) {
    engine.LoadScene(1);
    RunUntilSent("CustomizeImg", "1");
    StartPanel* panel = Start();
    Advance(2.0);  // the bar started at 1 s without an answer
    ASSERT_TRUE(panel->slider->gameObject().activeSelf());
    // Kept for comparison: a restarted bar would fall back below this value.
    const float value = panel->slider->value();

    engine::LogCapture log;
    host->Answer("callImgArr", std::string("1") + GetParam().answer);
    Frames(1);
    if (GetParam().picture) {
        EXPECT_TRUE(log.HasLine("已获得图片"));
        EXPECT_EQ(panel->bgImg->sprite(), defaultPictures[0]);
        EXPECT_EQ(panel->bgImg->color, glm::vec4(1.0f));
    } else {
        EXPECT_TRUE(log.HasLine("未获得开始页面图片"));
        EXPECT_EQ(panel->bgImg->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_GE(panel->slider->value(), value);
    Advance(2.4);  // 4.4 s after the request: the silent-host timeline still holds
    EXPECT_EQ(scene(), "StartScene");
    Advance(0.2);
    EXPECT_EQ(scene(), "MainScene");
}

INSTANTIATE_TEST_SUITE_P(Answers, StartScreenLateAnswer,
                         ::testing::Values(LateCase{"Picture", "_Zorl_", true},
                                           LateCase{"NoPicture", kNoPicture, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Loading screen ----------------------------------------------------------------

struct LoadSpeedCase {
    const char* name;
    // Seconds for each of the two filling steps, so the bar is full at 1.5 s + 2 x loadSpeed: 3.5
    // s for 1.0 and 2.5 s for 0.5.
    float loadSpeed;
};

void PrintTo(const LoadSpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingBarTiming : public SceneFlow, public ::testing::WithParamInterface<LoadSpeedCase> {};

// After GoMain the slider stays hidden for 0.5 s, the fill fades in until 1.5 s, the first step
// takes the bar to 0.6 and the second to 1. Only the two steps depend on loadSpeed.
TEST_P(LoadingBarTiming, BarWaitsFadesInThenFillsInTwoSteps) {
    const float step = GetParam().loadSpeed;
    CreateReceiver();
    LoadPanel* panel = ui().ShowPanel<LoadPanel>();
    ASSERT_NE(panel, nullptr);
    // Set before GoMain so that the new speed is in force when the bar begins.
    panel->loadSpeed = step;
    // A counter and not a flag, so that a second call of the callback would show, also while the
    // panel fades out and is destroyed.
    int finished = 0;
    panel->GoMain([&finished] { ++finished; });
    EXPECT_TRUE(host->Sent("ADShowNative", "102"));
    EXPECT_TRUE(host->Sent("CustomizeImg", "2"));
    EXPECT_EQ(panel->bgImg->color, glm::vec4(1.0f));  // the skyline shows at once

    Advance(0.45);
    EXPECT_FALSE(panel->slider->gameObject().activeSelf());
    Advance(1.05);  // 1.5 s: the fill has faded in, the bar has not moved
    EXPECT_TRUE(panel->slider->gameObject().activeSelf());
    EXPECT_NEAR(panel->fillImg->color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(panel->slider->value(), 0.0f, 0.05f);
    Advance(step);
    EXPECT_NEAR(panel->slider->value(), 0.6f, 0.05f);
    EXPECT_EQ(finished, 0);
    // Stops 0.05 s before the bar is full; the next advance ends 0.05 s after it.
    Advance(step - 0.05);
    EXPECT_EQ(finished, 0);
    Advance(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(panel->slider->value(), 1.0f);
    EXPECT_TRUE(host->Sent("ADShowNative", "144"));
    Advance(0.6);
    // The callback of this test does nothing but count, so it is the panel that hides itself when
    // the bar is full.
    EXPECT_EQ(ui().FindPanel("LoadPanel"), nullptr);
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LoadingBarTiming,
                         ::testing::Values(LoadSpeedCase{"Default", 1.0f},
                                           LoadSpeedCase{"Half", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlow, LoadingScreenAnswerReplacesTheSkyline) {
    CreateReceiver();
    LoadPanel* panel = ui().ShowPanel<LoadPanel>();
    // An empty callback is enough, since the test ends two frames later, long before the bar is
    // full.
    panel->GoMain({});
    engine::LogCapture log;
    // The leading "2" addresses the loading screen's request; the start screen's has the number 1.
    // An answer without a picture turns the background black and does not keep the skyline.
    host->Answer("callImgArr", std::string("2") + kNoPicture);
    Frames(1);
    EXPECT_TRUE(log.HasLine("未获得加载页面图片"));
    EXPECT_EQ(panel->bgImg->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    host->Answer("callImgArr", "2_Zorl_");  // nobody waits any more: nothing changes
    Frames(1);
    EXPECT_EQ(panel->bgImg->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// ---- Loading scenes ------------------------------------------------------------------

TEST_F(SceneFlow, LeavingAPausedLevelHidesThePausePanelAndRestoresTheTimeScale) {
    CreateReceiver();
    // The pause panel runs its own code on the simple probe layout, which must be registered
    // before the panel is first shown.
    RegisterProbeLayout<PausePanel>(engine);
    // Names the level that the loading scene goes on to, here "Level3", and appears in its log
    // line.
    BrawnManager::Instance().tempLevelId = 3;
    LoadAndSettle("Level3");
    ASSERT_NE(ui().FindPanel("GamePanel"), nullptr);
    ui().ShowPanel<PausePanel>();
    // The state of a paused game. Unless the loading scene sets the scale back to 1, the level
    // after it would start frozen.
    engine.time().timeScale = 0.0f;

    engine::LogCapture log;
    LoadAndSettle("LoadScene");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // Two frames after the load the panel is still registered and on its way out; it is gone 0.6 s
    // later.
    EXPECT_TRUE(ui().FindPanel("PausePanel")->IsFadingOut());
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("PausePanel"), nullptr);
    EXPECT_EQ(ui().FindPanel("GamePanel"), nullptr);
    ASSERT_NE(ui().FindPanel("LoadPanel"), nullptr);

    // With the 0.6 s above this makes 3.6 s, just past the 3.5 s that the bar takes at its default
    // speed.
    Advance(3.0);
    EXPECT_TRUE(log.HasLine("关卡:3"));
    EXPECT_EQ(scene(), "Level3");
    EXPECT_NE(ui().FindPanel("GamePanel"), nullptr);
}

TEST_F(SceneFlow, LoadHomeSceneHidesTheHudAndEndsInTheMainMenu) {
    CreateReceiver();
    LoadAndSettle("Level1");
    LoadAndSettle("LoadHomeScene");
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("GamePanel"), nullptr);
    Advance(3.0);
    EXPECT_EQ(scene(), "MainScene");
    ASSERT_NE(ui().FindPanel("MainPanel"), nullptr);
    // Being registered is not enough, because a panel fetched with GetPanel is registered while
    // still hidden.
    EXPECT_TRUE(ui().FindPanel("MainPanel")->gameObject().activeSelf());
}

// ---- Level scenes ----------------------------------------------------------------------

struct SkinCase {
    const char* name;
    int saved;  // < -100: nothing saved
    // Index of the hero expected to be active, in the order of the scene's player list.
    int hero;
};

void PrintTo(const SkinCase& c, std::ostream* os) {
    *os << c.name;
}

class HeroChoice : public SceneFlow, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(HeroChoice, OnlyTheHeroOfTheSavedSkinIsActive) {
    CreateReceiver();
    // Saved before the level loads, since its script picks the hero when it starts. For -1000
    // nothing is written, which tests a missing setting and not an odd value.
    if (GetParam().saved > -100) engine.settings().SetInt("CurrentSkinNum", GetParam().saved);
    LoadAndSettle("Level1");
    GameScene* script = engine.FindObjectOfType<GameScene>();
    ASSERT_NE(script, nullptr);
    // Must hold before the loop below indexes the list up to kHeroSkinCount.
    ASSERT_EQ(script->players.size(), static_cast<size_t>(kHeroSkinCount));
    EXPECT_EQ(script->currentPlayerId, GetParam().hero);
    for (int i = 0; i < kHeroSkinCount; ++i)
        EXPECT_EQ(script->players[i]->activeSelf(), i == GetParam().hero) << "hero " << i;
}

// 5 is the last valid index. Both 6 and -1 lie outside the list and fall back to hero 0.
INSTANTIATE_TEST_SUITE_P(Skins, HeroChoice,
                         ::testing::Values(SkinCase{"NothingSaved", -1000, 0},
                                           SkinCase{"Third", 3, 3}, SkinCase{"Last", 5, 5},
                                           SkinCase{"PastTheList", 6, 0},
                                           SkinCase{"Negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OperateCase {
    const char* name;
    const char* scene;
    const char* param;
    double after;  // seconds of game time after the scene's first frame
};

void PrintTo(const OperateCase& c, std::ostream* os) {
    *os << c.name;
}

class OperateRequest : public SceneFlow, public ::testing::WithParamInterface<OperateCase> {};

// For the level the samples lie at 0.9 s, with no request yet, and at 1.05 s, with the request
// sent. The 2 s that follow would expose a timer that repeats.
TEST_P(OperateRequest, SentOnceAfterItsDelay) {
    CreateReceiver();
    LoadAndSettle(GetParam().scene);
    Advance(GetParam().after - 0.1);
    // Counts the command with any parameter, so a request sent with the wrong one is noticed too.
    EXPECT_EQ(host->Count("onReqOperate"), 0);
    Advance(0.15);
    EXPECT_TRUE(host->Sent("onReqOperate", GetParam().param));
    Advance(2.0);
    EXPECT_EQ(host->Count("onReqOperate"), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, OperateRequest,
                         ::testing::Values(OperateCase{"MainMenu", "MainScene", "1", 0.5},
                                           OperateCase{"Level", "Level2", "2", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Other scripts --------------------------------------------------------------------

struct LanguageCase {
    const char* name;
    engine::SystemLanguage system;
    const char* title;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class StartSceneLanguage : public SceneFlow, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StartSceneLanguage, LayoutsAreBuiltInTheLanguageOfTheRun) {
    // Set before the scene loads, because its layouts take their texts while they are built. The
    // test adds no LanguageManager, so the result rests on what the scene sets up.
    engine.systemLanguage = GetParam().system;
    engine.LoadScene(1);
    Frames(2);
    StartPanel* panel = Start();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().Find("form/title")->GetComponent<engine::ui::Text>()->text,
              GetParam().title);
}

// A system language that is neither English nor Chinese gets the English texts.
INSTANTIATE_TEST_SUITE_P(
    Languages, StartSceneLanguage,
    ::testing::Values(LanguageCase{"English", engine::SystemLanguage::English, "Brawn City"},
                      LanguageCase{"Chinese", engine::SystemLanguage::ChineseSimplified,
                                   "拳力之城"},
                      LanguageCase{"Other", engine::SystemLanguage::Other, "Brawn City"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlow, LuckyBagScenesShowTheirPanels) {
    CreateReceiver();
    RegisterProbeLayout<FDPanel>(engine);
    RegisterProbeLayout<FDYPanel>(engine);
    // The scripts are put on bare objects, so the test needs no scene; one frame is enough to
    // start them and show their panels.
    engine.CreateGameObject("FDScene")->AddComponent<FDScene>();
    engine.CreateGameObject("FDYScene")->AddComponent<FDYScene>();
    Frames(1);
    for (const char* panel : {"FDPanel", "FDYPanel"}) {
        ASSERT_NE(ui().FindPanel(panel), nullptr) << panel;
        EXPECT_TRUE(ui().FindPanel(panel)->gameObject().activeSelf()) << panel;
    }
}

TEST_F(SceneFlow, BacktomainOpensAndClosesTheExitDialogByName) {
    engine::GameObject* dialog = engine.CreateGameObject("exitGUI");
    dialog->SetActive(false);
    engine::GameObject* buttons = engine.CreateGameObject("backtomain");
    buttons->AddComponent<backtomain>()->exitGUI = dialog;
    // The result is the number of components that took the message, so 1 shows that the method was
    // found by its name.
    EXPECT_EQ(buttons->SendMessageToComponents("back"), 1);
    EXPECT_TRUE(dialog->activeSelf());
    buttons->SendMessageToComponents("no");
    EXPECT_FALSE(dialog->activeSelf());
    // The message is still delivered and counted, but the load has no effect and no scene becomes
    // active.
    EXPECT_EQ(buttons->SendMessageToComponents("yes"), 1);  // no scene "MainMenu" in this game
    Frames(1);
    EXPECT_TRUE(engine.activeSceneName().empty());

    // An empty scene under that name is all it takes for the same message to succeed.
    engine.scenes().Add("MainMenu", [](engine::Engine&) {});
    EXPECT_EQ(buttons->SendMessageToComponents("yes"), 1);
    Frames(1);
    EXPECT_EQ(scene(), "MainMenu");
}

// ---- The whole chain -------------------------------------------------------------------

TEST_F(SceneFlow, FromTheFirstSceneToALevelAndBackHome) {
    // Walks the real path with taps wherever the layouts allow it. Each wait is a little longer
    // than the step it covers: 3.7 s for a bar of 3.5 s, 0.6 s for a fade-out of 0.5 s.
    engine.LoadScene(0);
    Frames(3);
    EXPECT_EQ(scene(), "FirstScene");
    const auto accept = engine::ui::tools::TapByPath(engine, "ZoPP/onEnter");
    ASSERT_TRUE(accept.reached) << accept.hit;
    Advance(1.6);
    EXPECT_EQ(scene(), "StartScene");
    RunUntilSent("CustomizeImg", "1");
    // Answered at once, so the bar starts now and not after the 1 s of silence.
    host->Answer("callImgArr", "1_Zorl_");
    Advance(3.7);
    ASSERT_EQ(scene(), "MainScene");
    Advance(0.6);
    EXPECT_EQ(engine.settings().GetInt("FirstTestValue"), 1);  // the menu's first-run set-up

    const auto play = engine::ui::tools::TapByPath(engine, "MainPanel/playBtn");
    ASSERT_TRUE(play.reached) << play.hit;
    Advance(0.5);
    const auto level = engine::ui::tools::TapByPath(engine, "LevelPanel/levelButtons[0]");
    ASSERT_TRUE(level.reached) << level.hit;
    Frames(2);
    EXPECT_EQ(scene(), "LoadScene");
    Advance(3.7);
    EXPECT_EQ(scene(), "Level1");
    // Passes the 1 s delay after which a level sends "onReqOperate" with "2", one of the commands
    // checked at the end.
    Advance(1.1);

    // The HUD's pause button brings up the pause panel, whose home button loads "LoadHomeScene".
    RegisterProbeLayout<PausePanel>(engine);
    const auto pause = engine::ui::tools::TapByPath(engine, "GamePanel/pauseBtn");
    ASSERT_TRUE(pause.reached) << pause.hit;
    Frames(1);
    ASSERT_NE(ui().FindPanel("PausePanel"), nullptr);
    // The probe layout has just two plain buttons and no home button to tap, so the test loads
    // that button's scene directly.
    engine.LoadScene("LoadHomeScene");
    Frames(2);
    EXPECT_EQ(scene(), "LoadHomeScene");
    Advance(3.7);
    EXPECT_EQ(scene(), "MainScene");

    // The host's record covers the whole trip, so one pass at the end can check commands from any
    // of its scenes.
    for (const auto& [command, param] :
         std::vector<std::pair<const char*, const char*>>{{"onReady", ""},
                                                          {"onChannelInfo", ""},
                                                          {"onEnterGame", ""},
                                                          {"ADShowNative", "106"},
                                                          {"ADShowNative", "102"},
                                                          {"ADShowNative", "144"},
                                                          {"CustomizeImg", "1"},
                                                          {"CustomizeImg", "2"},
                                                          {"onReqOperate", "1"},
                                                          {"onReqOperate", "2"}})
        EXPECT_TRUE(host->Sent(command, param)) << command << " " << param;
    // The ready signal belongs to the run and not to a scene, so coming back to the menu must not
    // send it again.
    EXPECT_EQ(host->Count("onReady"), 1);
    EXPECT_TRUE(BKMusic::Instance()->_bgmSource->isPlaying());
}

}  // namespace
