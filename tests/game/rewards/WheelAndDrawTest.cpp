// The prize wheel (coin spins, five free spins after a video, locked buttons,
// rest angles) and the lucky draw (weights, counter, highlight, prizes).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RewardWorld.h"
#include "game/ui/rewards/DrawPanel.h"
#include "game/ui/rewards/TurnPanel.h"
#include "game/ui/rewards/goLuckyDraw.h"

namespace {

// Fixture for the wheel. Tests compare the resting angle with the segment in dwId and read the
// button locks at each stage. CloseNotice belongs between spins, since the buttons stay locked
// while a notice is open.
class Wheel : public RewardWorld {
protected:
    TurnPanel* Open() {
        TurnPanel* panel = Show<TurnPanel>();
        Advance(1.0);  // the buttons' pop-in
        return panel;
    }
    float Angle(TurnPanel* panel) {
        // fmod keeps the sign of its input, so negative angles are lifted by 360. Values just
        // under a full turn are then folded to just below zero: 359.8 becomes -0.2, which compares
        // as near to a rest angle of 0.
        float z = std::fmod(panel->turnTable->transform().localEulerAngles().z, 360.0f);
        if (z < 0.0f) z += 360.0f;
        if (z > 359.5f) z -= 360.0f;
        return z;
    }
    /// adDrawBtn, coinDrawBtn, closeBtn, proBtn: interactable or not, as "1101".
    std::string Locks(TurnPanel* panel) {
        std::string state;
        for (auto* button : {panel->adDrawBtn.get(), panel->coinDrawBtn.get(),
                             panel->closeBtn.get(), panel->proBtn.get()})
            state += button->IsInteractable() ? '1' : '0';
        return state;
    }
    // The first wait lets the notice appear before it is tapped, and the second lets it fade out
    // before the test goes on.
    void CloseNotice() {
        Advance(0.5);
        Collect();
        Advance(0.6);
    }
};

// 500 coins is the boundary case: the price is met exactly and the balance drops to 0 on the tap.
// The segment is already fixed in dwId then, before the wheel has stopped.
TEST_F(Wheel, ACoinSpinWithExactlyThePriceSpinsToItsSegmentAndPaysIt) {
    BrawnManager::Instance().Coins(500);
    TurnPanel* panel = Open();
    EXPECT_EQ(panel->price->text, "X500");
    Tap("TurnPanel/coinDrawBtn");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"ChangeCoins"});
    const int segment = panel->dwId;
    ASSERT_GE(segment, 1);
    ASSERT_LE(segment, 7);
    Advance(2.0);
    EXPECT_EQ(Locks(panel), "0001");  // spinning: only the odds button answers
    EXPECT_FALSE(Shown("TipsPanel"));
    // Together with the 2.0 s above this makes 4.1 s, the wait the other tests also use for a
    // whole spin. The prize is paid by the time the notice opens, not when it is collected.
    Advance(2.1);
    EXPECT_NEAR(Angle(panel), TurnPanel::RestAngle(segment), 0.5f);
    const PrizeEntry& prize = TurnPanel::SegmentPrize(segment);
    EXPECT_EQ(TipsText(), std::to_string(prize.count));
    // The spin emptied the coin balance, so the total after it equals the prize itself.
    EXPECT_EQ(prize.type == RewardGrant::kCoins ? Coins() : Brawns(), prize.count);
    EXPECT_EQ(Locks(panel), "0001");  // still locked while the notice is open
    CloseNotice();
    EXPECT_EQ(Locks(panel), "1111");
    EXPECT_FALSE(panel->Drawflag);
}

// One coin below the price. dwId staying 0 shows that no segment was picked.
TEST_F(Wheel, TooFewCoinsOpenTheCoinPanelAndSpendNothing) {
    BrawnManager::Instance().Coins(499);
    TurnPanel* panel = Open();
    Tap("TurnPanel/coinDrawBtn");
    EXPECT_EQ(Coins(), 499);
    EXPECT_TRUE(Shown("GetCoinsPanel"));
    EXPECT_EQ(panel->dwId, 0);
}

TEST_F(Wheel, SpinsRestOnMultiplesOf45AndNeverOnSegmentEight) {
    TurnPanel* panel = Open();
    std::set<int> segments;
    for (int spin = 0; spin < 40; ++spin) {
        BrawnManager::Instance().Coins(500);
        // PlayTurn is called directly, so the loop does not depend on the button. Coins are
        // supplied before each of the 40 spins.
        panel->PlayTurn();
        Advance(4.1);
        const float angle = Angle(panel);
        // A rest angle must be a whole number of 45 degree steps. Segment 8 would rest at 7 * 45 =
        // 315, so a rounded step of 7 is ruled out.
        const float steps = angle / 45.0f;
        EXPECT_NEAR(steps, std::round(steps), 0.01f) << angle;
        EXPECT_NE(static_cast<int>(std::round(steps)), 7) << "segment 8 at 315 degrees";
        EXPECT_NEAR(angle, TurnPanel::RestAngle(panel->dwId), 0.5f);
        segments.insert(panel->dwId);
        CloseNotice();
    }
    // This needs each of the seven segments to come up at least once in the 40 spins, so a change
    // to how segments are picked can affect it.
    EXPECT_EQ(segments, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// The first free spin starts as soon as the video is answered, and each later one only after the
// notice before it is closed. The log count in the loop shows that no further spin has ended while
// a notice stays open.
TEST_F(Wheel, FiveFreeSpinsEachWaitForTheirNotice) {
    TurnPanel* panel = Open();
    engine::LogCapture log;
    Tap("TurnPanel/adDrawBtn");
    EXPECT_TRUE(host->Sent("TestADShowVideo", "Draws"));
    AnswerVideo(true);
    EXPECT_TRUE(panel->isFiveDraw);
    for (int spin = 1; spin <= 5; ++spin) {
        EXPECT_EQ(Locks(panel), "0001") << spin;
        Advance(4.1);
        ASSERT_TRUE(Shown("TipsPanel")) << spin;
        const float rested = Angle(panel);
        Advance(3.0);  // the next spin waits for the notice
        EXPECT_FLOAT_EQ(Angle(panel), rested) << spin;
        EXPECT_EQ(log.Count("奖牌ID:"), spin);
        Advance(0.5);
        // Invoking the handler directly makes the moment between two spins visible. Closing the
        // notice unlocks the buttons at once, and the next spin locks them again within the
        // following two frames. A tap through Collect would run a frame and could hide that state.
        Tips()->getBtn->onClick.Invoke();  // closed, no frame run yet
        EXPECT_EQ(Locks(panel), "1111") << spin;
        Frames(2);
        EXPECT_EQ(Locks(panel), spin < 5 ? "0001" : "1111") << spin;  // the next spin has started
        Advance(0.6);
    }
    EXPECT_TRUE(log.HasLine("结束抽奖"));
    EXPECT_EQ(Locks(panel), "1111");
    EXPECT_EQ(log.Count("奖牌ID:"), 5);
    // The flag stays set after the fifth spin, so it does not tell whether free spins are still to
    // come.
    EXPECT_TRUE(panel->isFiveDraw);
}

TEST_F(Wheel, ARefusedVideoGivesNoSpin) {
    TurnPanel* panel = Open();
    Tap("TurnPanel/adDrawBtn");
    AnswerVideo(false);
    EXPECT_TRUE(Alerted("Lottery failed!"));
    // Longer than the 4.1 s of a whole spin, so a spin started by mistake would have ended and
    // shown its notice by now.
    Advance(4.5);
    EXPECT_FALSE(Shown("TipsPanel"));
    EXPECT_EQ(panel->dwId, 0);
}

TEST_F(Wheel, OddsButtonOpensTheOddsPageEvenDuringASpin) {
    BrawnManager::Instance().Coins(500);
    Open();
    Tap("TurnPanel/coinDrawBtn");
    // Half a second into the spin the wheel is still turning, and proBtn is the one button of the
    // four that stays interactable.
    Advance(0.5);
    Tap("TurnPanel/proBtn");
    EXPECT_TRUE(Shown("ProbabilityPanel"));
}

// ---- Lucky draw ------------------------------------------------------------------------

struct WeightCase {
    // The rolled number; the cases run from 1 to 100.
    int r;
    // The expected position in the weights list.
    int id;
};

class DrawWeights : public ::testing::TestWithParam<WeightCase> {};

// The weights give the running sums 30, 60, 86, 96, 97, 98, 99 and 100, and the first sum strictly
// above r wins. With r = 29 that is 30, prize 0; with r = 30 the first sum no longer counts and 60
// gives prize 1.
TEST_P(DrawWeights, RunningSumAboveRPicksThePrize) {
    const std::vector<int> weights{30, 30, 26, 10, 1, 1, 1, 1};
    EXPECT_EQ(goLuckyDraw::IndexFor(weights, GetParam().r), GetParam().id)
        << "r = " << GetParam().r;
}

// The cases sit on both sides of each boundary between prizes. For r = 100 no running sum is
// greater, and the result falls back to prize 0.
INSTANTIATE_TEST_SUITE_P(Bounds, DrawWeights,
                         ::testing::Values(WeightCase{1, 0}, WeightCase{29, 0}, WeightCase{30, 1},
                                           WeightCase{59, 1}, WeightCase{60, 2}, WeightCase{85, 2},
                                           WeightCase{86, 3}, WeightCase{95, 3}, WeightCase{96, 4},
                                           WeightCase{97, 5}, WeightCase{98, 6}, WeightCase{99, 7},
                                           WeightCase{100, 0}));

// Fixture for the lucky draw. The saved draw count has to be set before Open, as the tests do, for
// the panel to show it. DrawnId tells a test which prize was picked while the highlight is still
// moving.
class LuckyDraw : public RewardWorld {
protected:
    DrawPanel* Open() {
        DrawPanel* panel = Show<DrawPanel>();
        Advance(0.5);
        return panel;
    }
    /// The prize id the last draw logged ("抽奖:3").
    static int DrawnId(const engine::LogCapture& log) {
        // Reads from the newest line back, so the latest draw wins when several were logged. rfind
        // with position 0 tests for a prefix only, and size() counts bytes, which cuts the
        // multi-byte prefix off whole. Without a match the result is -1, which callers must check.
        for (auto line = log.lines().rbegin(); line != log.lines().rend(); ++line)
            if (line->text.rfind("抽奖:", 0) == 0)
                return std::stoi(line->text.substr(std::string("抽奖:").size()));
        return -1;
    }
};

TEST_F(LuckyDraw, WithNoDrawsLeftTheButtonIsOffAndAVideoAddsFive) {
    DrawPanel* panel = Open();
    EXPECT_EQ(panel->numTxt->text, "X0");
    EXPECT_FALSE(panel->drawBtn->IsInteractable());
    EXPECT_TRUE(panel->getCountBtn->gameObject().activeSelf());
    Tap("DrawPanel/getCountBtn");
    EXPECT_TRUE(host->Sent("TestADShowVideo", "GetDrawCount"));
    // A refused video leaves the saved count at 0 and the request button in place, so the same
    // button can be tapped again below.
    AnswerVideo(false);
    EXPECT_TRUE(Alerted("Failed to get draw count!"));
    EXPECT_EQ(Saved("MarrowhaulLotteryDrawCount"), 0);
    Tap("DrawPanel/getCountBtn");
    AnswerVideo(true);
    EXPECT_EQ(Saved("MarrowhaulLotteryDrawCount"), 5);
    EXPECT_EQ(panel->numTxt->text, "X5");
    EXPECT_TRUE(panel->drawBtn->IsInteractable());
    EXPECT_FALSE(panel->getCountBtn->gameObject().activeSelf());
    EXPECT_TRUE(Alerted("Successfully obtained 5 chances of winning the lottery!"));
}

// The prize is already known from the log when the highlight starts, so the test can work out how
// long the run takes and where it must stop.
TEST_F(LuckyDraw, ADrawSpendsAtTheStartAndPaysWhereTheHighlightStops) {
    engine.settings().SetInt("MarrowhaulLotteryDrawCount", 2);
    DrawPanel* panel = Open();
    engine::LogCapture log;
    Tap("DrawPanel/drawBtn");
    const int id = DrawnId(log);
    ASSERT_GE(id, 0);
    ASSERT_LT(id, 8);
    EXPECT_EQ(Saved("MarrowhaulLotteryDrawCount"), 1);  // spent when the draw starts
    EXPECT_EQ(panel->numTxt->text, "X1");
    EXPECT_TRUE(panel->goLuckyDraw->rotating());
    // The saved count and the single start line in the log show that this call neither spends a
    // second draw nor restarts the run.
    panel->goLuckyDraw->StartLuckyDraw();  // a tap during the run does nothing
    EXPECT_EQ(Saved("MarrowhaulLotteryDrawCount"), 1);
    EXPECT_EQ(log.Count("开始抽奖"), 1);
    // 8 steps from the first box to the end, two laps of 8, then up to the prize: 0.1 s each.
    Advance(0.1 * (8 + 16 + id + 1) + 0.3);
    // For prize 3 the wait above is 28 steps, 2.8 s, plus 0.3 s of slack.
    EXPECT_FALSE(panel->goLuckyDraw->rotating());
    EXPECT_EQ(panel->goLuckyDraw->transparentBox->transform().localPosition,
              panel->goLuckyDraw->TargetOf(id));
    ASSERT_TRUE(Shown("TipsPanel"));
    // The run starts with no coins or brawns, so the totals are the prize alone.
    const int coins = Coins(), brawns = Brawns();
    switch (id) {
        case 0:
            EXPECT_EQ(brawns, 10);
            break;
        case 1:
            EXPECT_EQ(coins, 600);
            break;
        case 2:
            EXPECT_EQ(brawns, 20);
            break;
        case 3:
            EXPECT_EQ(coins, 1000);
            break;
        // Prizes 4 to 7 are items with no amount to compare, so the notice must carry the label of
        // the box the highlight stopped on.
        default:
            EXPECT_EQ(TipsText(), panel->goLuckyDraw->boxList[id]
                                      ->transform()
                                      .Find("Text")
                                      ->GetComponent<engine::ui::Text>()
                                      ->text);
    }
}

// Spending the last draw switches the buttons over at the start of the run, without waiting for
// the prize.
TEST_F(LuckyDraw, TheLastDrawLeavesZeroAndOffersMoreDraws) {
    engine.settings().SetInt("MarrowhaulLotteryDrawCount", 1);
    DrawPanel* panel = Open();
    Tap("DrawPanel/drawBtn");
    EXPECT_EQ(panel->numTxt->text, "X0");
    EXPECT_FALSE(panel->drawBtn->IsInteractable());
    EXPECT_TRUE(panel->getCountBtn->gameObject().activeSelf());
    panel->goLuckyDraw->StartLuckyDraw();  // no draws left: asks for more instead
    EXPECT_TRUE(host->Sent("TestADShowVideo", "GetDrawCount"));
}

// One row of the prize table: the balances, the notice text and the saved key expected after the
// prize with this id is paid.
struct PrizeCase {
    int id;
    int coins;
    int brawns;
    const char* notice;
    // Empty for coin and brawn prizes; for an item, the key that must be saved as 1.
    const char* key;
};

// LuckyDraw already derives from the test base class, so the parameter comes through
// WithParamInterface. TestWithParam would bring in that base a second time.
class LuckyDrawPrize : public LuckyDraw, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(LuckyDrawPrize, PaysItsPrize) {
    const PrizeCase& c = GetParam();
    DrawPanel* panel = Open();
    // Pays a chosen prize directly, without a draw, so rare prizes are covered as surely as common
    // ones.
    panel->GetRewardDraw(c.id);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Brawns(), c.brawns);
    EXPECT_EQ(TipsText(), c.notice);
    if (c.key[0]) {
        EXPECT_EQ(Saved(c.key), 1);
        // The item pictures start at prize 4: id 4 uses itemSprite[0] and id 7 uses itemSprite[3].
        EXPECT_EQ(Tips()->image->spriteName(), panel->itemSprite[c.id - 4]);
    }
    Advance(0.5);
    Collect();
    // Collecting a coin or brawn notice asks the menu for two redraws, collecting an item notice
    // for none.
    EXPECT_EQ(menu->calls.size(), c.key[0] ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, LuckyDrawPrize,
                         ::testing::Values(PrizeCase{0, 0, 10, "10", ""},
                                           PrizeCase{1, 600, 0, "600", ""},
                                           PrizeCase{2, 0, 20, "20", ""},
                                           PrizeCase{3, 1000, 0, "1000", ""},
                                           PrizeCase{4, 0, 0, "运车拖车", "ItemTrailer3"},
                                           PrizeCase{5, 0, 0, "橙丰卡车", "ItemTruck3"},
                                           PrizeCase{6, 0, 0, "运载拖车", "ItemTrailer4"},
                                           PrizeCase{7, 0, 0, "食物拖车", "ItemTrailer5"}));

}  // namespace
