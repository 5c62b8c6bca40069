// The level list: locks from the unlocked count, playing for one brawn (or the
// stamina reward panel with none), pages that wrap, the unlock-all video, and
// the unlock-next dialog.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/ui/Button.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/UnlockPanel.h"

namespace {

// Tests set the player's brawns and unlocked count with ReturningPlayer, in that order, before
// opening the list, so the panel starts from those numbers.
class LevelList : public MenuWorld {
protected:
    LevelList() {
        CreateManagers();
        StandInBrawnPanel();
    }
    LevelPanel* ShowList() {
        LevelPanel* list = ui().ShowPanel<LevelPanel>();
        Advance(0.4);  // Init, and the fade-in over
        return list;
    }
    /// Which of the ten level buttons can be pressed (and show no lock).
    std::vector<int> Playable(LevelPanel* list) {
        std::vector<int> levels;
        for (size_t i = 0; i < list->levelButtons.size(); ++i) {
            engine::GameObject* entry = list->levelButtons[i].get();
            const bool clickable = entry->GetComponent<engine::ui::Button>()->interactable;
            // The lock picture is the second child of each level button, so this index depends on
            // the order of children in the layout.
            const bool locked = entry->transform().GetChild(1)->activeSelf();
            // A button must be either clickable or locked. Both or neither is reported here, with
            // the level's number.
            EXPECT_NE(clickable, locked) << "level " << i + 1;
            // Levels are numbered from 1 and the buttons from 0, so index 3 is reported as level
            // 4.
            if (clickable) levels.push_back(static_cast<int>(i) + 1);
        }
        return levels;
    }
};

// One stored unlocked count and the levels that must be playable with it. The count may exceed the
// number of buttons: 11 still gives the ten levels.
struct LockCase {
    const char* name;
    int levels;
    std::vector<int> playable;
};

class LevelLocks : public LevelList, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocks, LevelsUpToTheUnlockedCountArePlayable) {
    ReturningPlayer(5, GetParam().levels);
    LevelPanel* list = ShowList();
    ASSERT_EQ(list->levelButtons.size(), 10u);
    EXPECT_EQ(Playable(list), GetParam().playable);
    // Opening the list must not change the stored count, so 11 stays 11 and is not cut down to 10.
    EXPECT_EQ(store().Levels(), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LevelLocks,
    ::testing::Values(LockCase{"One", 1, {1}}, LockCase{"Four", 4, {1, 2, 3, 4}},
                      LockCase{"AfterTheLast", 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelList, WithNoBrawnTheStaminaPanelOpensInstead) {
    ReturningPlayer(0, 3);
    ShowList();
    // Index 2 is level 3, which is unlocked here, so the missing brawn is all that keeps it from
    // starting.
    Tap("LevelPanel/levelButtons[2]");
    EXPECT_NE(ui().FindPanel("BrawnPanel"), nullptr);
    EXPECT_EQ(store().Brawns(), 0);
    // Gives a wrongly started scene load time to appear before the list of loaded scenes is
    // checked.
    Frames(2);
    EXPECT_TRUE(scenesLoaded.empty());
}

TEST_F(LevelList, OneBrawnPlaysLevelFourThroughTheLoadingScene) {
    ReturningPlayer(1, 4);
    ShowList();
    Tap("LevelPanel/levelButtons[3]");
    // The brawn is already spent in the saved data right after the tap, before the loading scene
    // appears.
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 0);
    EXPECT_EQ(store().tempLevelId, 4);
    Frames(1);
    EXPECT_EQ(scene(), "LoadScene");
    // Long enough for the loading scene to finish and hand over to the level remembered in
    // tempLevelId.
    Advance(3.7);
    EXPECT_EQ(scene(), "Level4");
    EXPECT_EQ(ui().FindPanel("LevelPanel"), nullptr);  // hidden by the loading scene
}

TEST_F(LevelList, APressOnALockedLevelDoesNothing) {
    ReturningPlayer(3, 1);
    ShowList();
    const auto tapped = engine::ui::tools::TapByPath(engine, "LevelPanel/levelButtons[1]");
    // Shows that the path led to a button, so the lack of any effect comes from the lock and not
    // from a mistyped name.
    EXPECT_TRUE(tapped.found);
    Frames(2);
    EXPECT_EQ(store().Brawns(), 3);
    EXPECT_TRUE(scenesLoaded.empty());
}

TEST_F(LevelList, PagesWrapBothWays) {
    // All ten levels are unlocked, so the last tap, on level 10, is not stopped by a lock.
    ReturningPlayer(3, 10);
    LevelPanel* list = ShowList();
    auto shownPages = [list] {
        std::vector<bool> shown;
        for (const auto& page : list->pages) shown.push_back(page->activeSelf());
        return shown;
    };
    EXPECT_EQ(shownPages(), (std::vector<bool>{true, false}));
    host->Clear();
    // Going back from page 0 wraps to page 1, the last of two. The next two taps wrap forward from
    // 1 to 0 and then step to 1 again.
    Tap("LevelPanel/PagePrev");
    EXPECT_EQ(list->PageIndex(), 1);
    EXPECT_EQ(shownPages(), (std::vector<bool>{false, true}));
    EXPECT_EQ(host->commands(), (std::vector<HostCommand>{{"ADShowNative", "101"}}));
    Tap("LevelPanel/PageNext");
    EXPECT_EQ(list->PageIndex(), 0);
    Tap("LevelPanel/PageNext");
    EXPECT_EQ(list->PageIndex(), 1);
    // Depends on the taps above having left the second page showing. Index 9 gives level 10.
    Tap("LevelPanel/levelButtons[9]");  // level 10 lives on the second page
    EXPECT_EQ(store().tempLevelId, 10);
}

// Shared by both video suites, which start from 2 unlocked levels. A refused video therefore
// expects 2 again.
struct VideoCase {
    const char* name;
    const char* method;  // the host's answer
    int levelsAfter;
    const char* alert;
};

class UnlockAll : public LevelList, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(UnlockAll, AWatchedVideoUnlocksEveryLevelAndARefusedOneNothing) {
    ReturningPlayer(3, 2);
    LevelPanel* list = ShowList();
    Tap("LevelPanel/UnLocked");
    EXPECT_EQ(host->Last(), (HostCommand{"TestADShowVideo", "Levels"}));
    // Both cases send the same text, so the method alone decides whether the video counts as
    // watched.
    host->Answer(GetParam().method, "x");
    Frames(1);
    EXPECT_EQ(Saved().GetInt("TestLevels"), GetParam().levelsAfter);
    // The list was not reopened, so this also checks that the open panel refreshes its locks after
    // the answer.
    EXPECT_EQ(Playable(list).size(), static_cast<size_t>(GetParam().levelsAfter));
    EXPECT_TRUE(Alerted(GetParam().alert)) << GetParam().alert;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnlockAll,
    ::testing::Values(VideoCase{"Watched", "callMsg", 10,
                                "Congratulations on successfully unlocking all levels!"},
                      VideoCase{"Refused", "callFail", 2, "Unlock level failed!"}),
    [](const auto& info) { return std::string(info.param.name); });

class UnlockNext : public LevelList, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(UnlockNext, AWatchedVideoUnlocksTheNextLevelAndClosesTheDialog) {
    ReturningPlayer(3, 2);
    // The list stays open under the dialog so that its locks can be checked once the video is
    // answered.
    LevelPanel* list = ShowList();
    ui().ShowPanel<UnlockPanel>();
    Advance(0.4);
    Tap("UnlockPanel/unLockBtn");
    EXPECT_EQ(host->Last(), (HostCommand{"TestADShowVideo", "unLock"}));
    host->Answer(GetParam().method, "x");
    Frames(1);
    // The starting count is 2, so 3 means that the video was watched. Only then may the dialog
    // close; after a refusal it stays open.
    const bool watched = GetParam().levelsAfter == 3;
    EXPECT_EQ(Saved().GetInt("TestLevels"), GetParam().levelsAfter);
    EXPECT_EQ(Playable(list).size(), static_cast<size_t>(GetParam().levelsAfter));
    // A closing panel can still be found while it fades, so the test asks about the fade and not
    // whether the panel is gone.
    EXPECT_EQ(ui().FindPanel("UnlockPanel")->IsFadingOut(), watched);
    EXPECT_TRUE(Alerted(GetParam().alert)) << GetParam().alert;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnlockNext,
    ::testing::Values(VideoCase{"Watched", "callMsg", 3,
                                "Congratulations on successfully unlocking the next level!"},
                      VideoCase{"Refused", "callFail", 2, "Unlock level failed!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelList, CloseHidesTheListAndReachesTheHomePlacement) {
    ReturningPlayer(3, 2);
    ShowList();
    // Drops the commands sent while the list opened, so the placement checked below must come from
    // the close button.
    host->Clear();
    Tap("LevelPanel/CloseBtn");
    EXPECT_TRUE(ui().FindPanel("LevelPanel")->IsFadingOut());
    EXPECT_TRUE(host->Sent("ADShowNative", "106"));
    // The fade has to finish before the panel disappears from the lookup; right after the tap it
    // was still found.
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("LevelPanel"), nullptr);
}

}  // namespace
