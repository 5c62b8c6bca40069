// The nine-grid: two free draws per showing while the grid is fresh, video
// draws after that, no box twice, the fixed prize of each box, saved boxes.
#include <gtest/gtest.h>

#include <set>

#include "RewardWorld.h"
#include "game/ui/rewards/GirdPanel.h"

namespace {

// Plays the nine-box prize grid through its buttons: a test opens the panel, taps the free or the
// video button, closes the prize notice and compares the panel with the saved keys GirdBox0 to
// GirdBox8, where 1 marks an open box. Those keys carry the state from one showing to the next, so
// a test can set them before opening the panel or reopen it to see them read back. The table test
// needs no panel and asks the static prize functions directly.
class NineGrid : public RewardWorld {
protected:
    // A panel the manager still knows is hidden first and given 0.6 s to go, so the result belongs
    // to a new showing. Callers replace their old pointer with the returned one.
    GirdPanel* Open() {
        if (UIManager::Instance().FindPanel("GirdPanel")) {
            UIManager::Instance().HidePanel<GirdPanel>();
            Advance(0.6);
        }
        return Show<GirdPanel>();
    }
    bool FreeShown(GirdPanel* panel) { return panel->freeBtn->gameObject().activeSelf(); }
    bool VideoShown(GirdPanel* panel) { return panel->openBtn->gameObject().activeSelf(); }
    /// The box opened by the last draw: the one whose key turned 1 since `before`.
    std::set<int> OpenedBoxes() {
        std::set<int> open;
        for (int id = 0; id < 9; ++id)
            if (Saved("GirdBox" + std::to_string(id)) == 1) open.insert(id);
        return open;
    }
    // Collecting comes between two waits: 0.5 s for the notice to come up and 0.6 s for it to go,
    // before the grid is used again.
    void CloseNotice() {
        Advance(0.5);
        Collect();
        Advance(0.6);
    }
};

TEST_F(NineGrid, FreshGridGivesTwoFreeDrawsThenTheVideoButton) {
    GirdPanel* panel = Open();
    EXPECT_TRUE(FreeShown(panel));
    EXPECT_FALSE(VideoShown(panel));
    for (const auto& item : panel->Items) EXPECT_TRUE(item->box->activeSelf());
    Tap("GirdPanel/freeBtn");
    CloseNotice();
    EXPECT_TRUE(FreeShown(panel));
    Tap("GirdPanel/freeBtn");
    CloseNotice();
    EXPECT_EQ(OpenedBoxes().size(), 2u);
    EXPECT_FALSE(FreeShown(panel));
    EXPECT_TRUE(VideoShown(panel));
    EXPECT_EQ(panel->coveredBoxes().size(), 7u);
    EXPECT_EQ(Requests("GirdDraw"), 0);
}

TEST_F(NineGrid, OneOpenBoxStillOffersTheFreeButtonOnTheNextShowing) {
    GirdPanel* panel = Open();
    Tap("GirdPanel/freeBtn");
    CloseNotice();
    panel = Open();
    // One saved open box is not enough to switch to the video button; 9 - 1 = 8 boxes stay
    // covered.
    EXPECT_TRUE(FreeShown(panel));
    EXPECT_FALSE(VideoShown(panel));
    EXPECT_EQ(panel->coveredBoxes().size(), 8u);
    Tap("GirdPanel/freeBtn");
    CloseNotice();
    panel = Open();  // two open: the free button is gone from the start
    EXPECT_FALSE(FreeShown(panel));
    EXPECT_TRUE(VideoShown(panel));
}

TEST_F(NineGrid, NineDrawsOpenEveryBoxOnceAndPayEachBoxsPrize) {
    GirdPanel* panel = Open();
    std::set<int> opened;
    int coins = 0, brawns = 0;
    for (int draw = 0; draw < 9; ++draw) {
        const std::set<int> before = OpenedBoxes();
        if (FreeShown(panel)) {
            Tap("GirdPanel/freeBtn");
        } else {
            Tap("GirdPanel/openBtn");
            AnswerVideo(true);
        }
        std::set<int> now = OpenedBoxes();
        // Has to stop the test on failure: had no box opened, the erase below would leave an empty
        // set and now.begin() could not be read.
        ASSERT_EQ(now.size(), before.size() + 1) << "draw " << draw;
        for (int id : before) now.erase(id);
        const int id = *now.begin();
        EXPECT_FALSE(opened.count(id)) << "box " << id << " twice";
        opened.insert(id);
        // The expected totals come from the prize of the box that opened, so the check holds in
        // whatever order the boxes are drawn. A type other than kCoins counts as brawns.
        const PrizeEntry& prize = GirdPanel::BoxPrize(id);
        (prize.type == RewardGrant::kCoins ? coins : brawns) += prize.count;
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Brawns(), brawns);
        EXPECT_EQ(TipsText(), std::to_string(prize.count));
        EXPECT_FALSE(panel->Items[id]->box->activeSelf());
        CloseNotice();
        // Checked after the notice has closed, because the picture needs time to grow to full
        // scale.
        EXPECT_FLOAT_EQ(panel->imgs[id]->transform().localScale.x, 1.0f);
    }
    // Even ids pay coins, 3000 in all, and odd ids pay brawns, 10 in all.
    EXPECT_EQ(coins, 100 + 200 + 300 + 400 + 2000);
    EXPECT_EQ(brawns, 1 + 2 + 3 + 4);
    EXPECT_EQ(menu->calls.size(), 18u);  // coins then brawns after each notice
    EXPECT_EQ(menu->calls[0], "ChangeCoins");
    Tap("GirdPanel/openBtn");
    EXPECT_TRUE(Alerted("Congratulations on receiving all the Nine Palaces rewards!"));
    // Nine draws less the two free ones make seven requests; the tenth tap only raises the alert.
    EXPECT_EQ(Requests("GirdDraw"), 7);  // no video asked for an empty grid
}

struct BoxCase {
    int id;
    int type;
    int count;
    const char* log;
};

class BoxPrize : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxPrize, DependsOnTheBoxIdOnly) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(GirdPanel::BoxPrize(c.id).type, c.type);
    EXPECT_EQ(GirdPanel::BoxPrize(c.id).count, c.count);
    EXPECT_EQ(GirdPanel::BoxPrize(c.id).log, c.log);
    EXPECT_EQ(GirdPanel::GetDrawType(c.id), c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxPrize,
    ::testing::Values(BoxCase{0, 1, 100, "奖励100金币"}, BoxCase{1, 2, 1, "奖励1体力"},
                      BoxCase{2, 1, 200, "奖励200金币"}, BoxCase{3, 2, 2, "奖励2体力"},
                      BoxCase{4, 1, 300, "奖励300金币"}, BoxCase{5, 2, 3, "奖励3体力"},
                      BoxCase{6, 1, 400, "奖励400金币"}, BoxCase{7, 2, 4, "奖励4体力"},
                      BoxCase{8, 1, 2000, "奖励2000金币"}));

TEST_F(NineGrid, OpenedBoxesGrowInOnTheNextShowingAndCoveredOnesStayHidden) {
    engine.settings().SetInt("GirdBox8", 1);
    // Calls the manager directly and steps just two frames, so the picture is caught at the start
    // of its growth. It is still growing after a further 0.5 s and done 0.6 s later.
    GirdPanel* panel = UIManager::Instance().ShowPanel<GirdPanel>();
    Frames(2);  // Init has run
    EXPECT_FALSE(panel->Items[8]->box->activeSelf());
    const float early = panel->imgs[8]->transform().localScale.x;
    EXPECT_LT(early, 0.2f);
    Advance(0.5);
    EXPECT_GT(panel->imgs[8]->transform().localScale.x, early);
    EXPECT_LT(panel->imgs[8]->transform().localScale.x, 1.0f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(panel->imgs[8]->transform().localScale.x, 1.0f);
    EXPECT_EQ(panel->imgs[8]->gameObject().GetComponent<engine::ui::Image>()->spriteName(),
              panel->sprites[0]);
    for (int id = 0; id < 8; ++id) EXPECT_EQ(panel->imgs[id]->transform().localScale.x, 0.0f) << id;
    EXPECT_EQ(panel->coveredBoxes().size(), 8u);
}

TEST_F(NineGrid, ARefusedVideoOpensNothing) {
    // With two boxes already open the panel starts on the video button, so no free draws are
    // needed first.
    engine.settings().SetInt("GirdBox0", 1);
    engine.settings().SetInt("GirdBox1", 1);
    Open();
    Tap("GirdPanel/openBtn");
    AnswerVideo(false);
    EXPECT_TRUE(Alerted("Failed to draw lottery!"));
    EXPECT_EQ(OpenedBoxes().size(), 2u);
}

}  // namespace
