// The win, loss and pause dialogs: the unlock on a win, playing on for one
// brawn (or the stamina panel), the loss's skip after a video, the pause that
// freezes the level, and the way home.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "game/ui/menus/LostPanel.h"
#include "game/ui/menus/PausePanel.h"
#include "game/ui/menus/WinPanel.h"

namespace {

// A level script that counts on a game-time timer.
class LevelClock final : public engine::Component {
    // Adds no behaviour of its own; it is there to carry the repeating timer of the pause test.
    ENGINE_COMPONENT(LevelClock)
};

class ResultPanels : public MenuWorld {
protected:
    ResultPanels() {
        CreateManagers();
        StandInBrawnPanel();
    }
    /// A player in level `level` with `brawns` brawns and `levels` unlocked.
    void InLevel(int level, int brawns, int levels) {
        // The unlocked count and the level being played are stored separately, so a test can
        // replay an older level, such as 2 with 4 unlocked.
        ReturningPlayer(brawns, levels);
        store().tempLevelId = level;
    }
    /// Shows the dialog by class name and lets its fade-in end.
    void ShowDialog(const char* panel) {
        ASSERT_NE(ui().ShowPanel(panel), nullptr) << panel;
        // Makes sure that time stands still for the pause dialog and otherwise keeps the scale the
        // test has set. The fade-in below must finish even at scale 0, so it cannot depend on game
        // time.
        engine.time().timeScale =
            panel == std::string("PausePanel") ? 0.0f : engine.time().timeScale;
        Advance(0.4);
    }
};

// The level is the one just won; the other two numbers are the unlocked counts before and after
// the win.
struct WinCase {
    const char* name;
    int level;
    int levelsBefore;
    int levelsAfter;
};

class WinUnlock : public ResultPanels, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinUnlock, WinningTheNewestLevelUnlocksTheNextOnly) {
    InLevel(GetParam().level, 5, GetParam().levelsBefore);
    // The checks follow without a frame in between, so the unlock is saved and the host told while
    // the panel is being shown.
    ui().ShowPanel<WinPanel>();
    EXPECT_EQ(Saved().GetInt("TestLevels"), GetParam().levelsAfter);
    EXPECT_TRUE(host->Sent("TestADShowNative", "103"));
    EXPECT_EQ(host->Last(), (HostCommand{"onReqOperate", "3"}));
}

// The count grows when the level won equals it: 3 of 3 gives 4, while 2 of 4 stays at 4. Winning
// level 10 stores 11, one more than the ten levels there are to play.
INSTANTIATE_TEST_SUITE_P(Wins, WinUnlock,
                         ::testing::Values(WinCase{"Newest", 3, 3, 4}, WinCase{"Older", 2, 4, 4},
                                           WinCase{"Last", 10, 10, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NextCase {
    const char* name;
    int level;
    int next;
};

class WinNext : public ResultPanels, public ::testing::WithParamInterface<NextCase> {};

TEST_P(WinNext, NextSpendsABrawnAndLoadsTheFollowingLevel) {
    InLevel(GetParam().level, 5, 10);
    engine.time().timeScale = 0.0f;  // the level froze when it was won
    ShowDialog("WinPanel");
    host->Clear();
    Tap("WinPanel/nextBtn");
    // The frozen level set the scale to 0; the button has to restore it, as the scale is a setting
    // of the engine and not of the level.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 4);
    EXPECT_EQ(store().tempLevelId, GetParam().next);
    EXPECT_TRUE(host->Sent("ADShowNative", "108"));
    Frames(1);
    EXPECT_EQ(scene(), "LoadScene");
    // Time for the loading scene to finish and bring in the level.
    Advance(3.7);
    EXPECT_EQ(scene(), "Level" + std::to_string(GetParam().next));
}

// After level 10 the game starts over at level 1 instead of looking for an eleventh.
INSTANTIATE_TEST_SUITE_P(Levels, WinNext,
                         ::testing::Values(NextCase{"Third", 3, 4}, NextCase{"Tenth", 10, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanels, LossShowsItsPlacementAndTellsTheHost) {
    InLevel(2, 5, 2);
    ui().ShowPanel<LostPanel>();
    EXPECT_TRUE(host->Sent("TestADShowNative", "104"));
    EXPECT_EQ(host->Last(), (HostCommand{"onReqOperate", "4"}));
    // Level 2 is the newest one here, so a win would have made this 3; a loss leaves it alone.
    EXPECT_EQ(Saved().GetInt("TestLevels"), 2);
}

TEST_F(ResultPanels, LossNextAfterAVideoSkipsWithoutSpendingOrUnlocking) {
    // The last level shows both rules at once: the next level wraps round to 1, and the unlocked
    // count stays at 10 where a win would store 11.
    InLevel(10, 5, 10);
    engine.time().timeScale = 0.0f;
    ShowDialog("LostPanel");
    host->Clear();
    Tap("LostPanel/nextBtn");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // The video is the first thing asked for after the tap; the level change waits for its
    // outcome.
    EXPECT_EQ(host->commands().front(), (HostCommand{"TestADShowVideo", "Next"}));
    EXPECT_TRUE(host->Sent("ADShowNative", "108"));
    Frames(2);
    EXPECT_TRUE(scenesLoaded.empty());  // nothing before the video ends

    // This message reports the video as watched, and callFail in the next test reports it as
    // refused.
    host->Answer("callMsg", "ok");
    Frames(2);
    EXPECT_EQ(scene(), "LoadScene");
    EXPECT_EQ(store().tempLevelId, 1);
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 5);
    EXPECT_EQ(Saved().GetInt("TestLevels"), 10);
}

TEST_F(ResultPanels, LossNextWithARefusedVideoStaysAndSaysSo) {
    InLevel(4, 5, 4);
    ShowDialog("LostPanel");
    Tap("LostPanel/nextBtn");
    host->Answer("callFail", "closed");
    Frames(2);
    EXPECT_TRUE(Alerted("Failed to next level!"));
    EXPECT_TRUE(scenesLoaded.empty());
    // The level id must not move on before the video succeeds, or a later restart would play the
    // wrong level.
    EXPECT_EQ(store().tempLevelId, 4);
}

struct RestartCase {
    const char* name;
    const char* panel;
};

// Each of the three tests below runs for the win, loss and pause dialogs, so the restart and home
// buttons must behave alike in all of them.
class Restart : public ResultPanels, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, RestartPlaysTheSameLevelForOneBrawn) {
    InLevel(6, 2, 6);
    ShowDialog(GetParam().panel);
    Tap(std::string(GetParam().panel) + "/restartBtn");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 1);
    EXPECT_EQ(store().tempLevelId, 6);
    Frames(1);
    EXPECT_EQ(scene(), "LoadScene");
}

// With 0 brawns nothing is spent and no scene loads. The dialog stays open beneath the stamina
// panel, so the player can come back to it.
TEST_P(Restart, WithNoBrawnTheStaminaPanelOpensAboveAndTimeRunsAgain) {
    InLevel(6, 0, 6);
    ShowDialog(GetParam().panel);
    Tap(std::string(GetParam().panel) + "/restartBtn");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    BasePanel* stamina = ui().FindPanel("BrawnPanel");
    ASSERT_NE(stamina, nullptr);
    BasePanel* dialog = ui().FindPanel(GetParam().panel);
    ASSERT_NE(dialog, nullptr);
    // Still being found is not enough, because a panel that is fading out can be found as well.
    EXPECT_FALSE(dialog->IsFadingOut());
    EXPECT_GT(stamina->transform().GetSiblingIndex(), dialog->transform().GetSiblingIndex());
    Frames(2);
    EXPECT_TRUE(scenesLoaded.empty());
    EXPECT_EQ(store().Brawns(), 0);
}

TEST_P(Restart, HomeGoesBackToTheMenuThroughTheHomeLoadingScene) {
    InLevel(6, 2, 6);
    ShowDialog(GetParam().panel);
    host->Clear();
    Tap(std::string(GetParam().panel) + "/homeBtn");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(host->Sent("ADShowNative", "106"));
    Frames(1);
    EXPECT_EQ(scene(), "LoadHomeScene");
    Advance(3.7);
    EXPECT_EQ(scene(), "MainScene");
    // Going home is free: the 2 brawns from the start are still there.
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 2);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Restart,
                         ::testing::Values(RestartCase{"Win", "WinPanel"},
                                           RestartCase{"Lost", "LostPanel"},
                                           RestartCase{"Pause", "PausePanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanels, PauseFreezesTheLevelUntilResume) {
    InLevel(1, 3, 1);
    int calls = 0;
    engine::GameObject* level = engine.CreateGameObject("LevelClock");
    auto* timer = level->AddComponent<LevelClock>();
    // The timer ticks every 0.1 seconds of game time, so it stops when the time scale is 0.
    timer->InvokeRepeating([&calls] { ++calls; }, 0.1f, 0.1f);
    Advance(0.35);
    // The count is noted rather than fixed, as the exact number of ticks depends on how they fall
    // on the frames.
    const int before = calls;
    EXPECT_GT(before, 0);

    ui().ShowPanel<PausePanel>();
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(host->Sent("TestADInterstitial", ""));
    // Two seconds would bring about twenty more ticks if game time were running.
    Advance(2.0);
    EXPECT_EQ(calls, before);  // the level stood still; the dialog faded in all the same
    EXPECT_FLOAT_EQ(ui().FindPanel("PausePanel")->panelCanvasGroup->alpha, 1.0f);

    host->Clear();
    Tap("PausePanel/resumeBtn");
    EXPECT_EQ(engine.time().timeScale, 1.0f);  // as soon as the hide starts
    EXPECT_TRUE(ui().FindPanel("PausePanel")->IsFadingOut());
    EXPECT_TRUE(host->Sent("ADShowNative", "108"));
    // Lets the fade-out end, so the panel is gone, and gives the timer time to tick again.
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("PausePanel"), nullptr);
    EXPECT_GT(calls, before);
}

}  // namespace
