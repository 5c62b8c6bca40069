// The two lucky bags the host opens with its operate events: the tap meter of
// the lucky bag, the 20 s rain of falling bags, the close button after 5 s of
// real time, frozen game time while they are up, and their prizes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "RewardWorld.h"
#include "engine/core/Language.h"
#include "engine/ui/Button.h"
#include "game/framework/LanguageManager.h"
#include "game/ui/rewards/FDPanel.h"
#include "game/ui/rewards/FDYPanel.h"
#include "game/ui/rewards/LuckyBagPrize.h"
#include "game/ui/rewards/RainAnime.h"

namespace {

// Plays both lucky bags from the host's event to the prize. An operate event creates a tagged
// holder, which opens its panel and stops game time. Filling the tap meter or catching enough bags
// asks for a video, starts the panel's fade and lets time run again; a true answer then pays
// through the reward notice. While game time is frozen, the animations and the close button run on
// real time, which Advance moves on. The shared random generator decides the look and the taps
// needed, so a test must seed it before sending the event.
class LuckyBags : public RewardWorld {
protected:
    /// The host names the event; the holder opens its panel.
    void Operate(const char* event) {
        // The three frames leave time for the event to create the holder and for the holder to
        // open its panel.
        host->Answer("callAcceptOperate", event);
        Frames(3);
    }
    /// Opens the lucky bag with a seed whose set-up asks for `taps` taps.
    FDPanel* OpenBagNeeding(int taps) {
        // The number of taps is drawn while the panel is set up, so each seed is planted before
        // its event, and seeds 1 to 199 are tried in turn. The result is null when the panel does
        // not open or no seed fits, and callers have to check it.
        for (uint64_t seed = 1; seed < 200; ++seed) {
            engine.random().Seed(seed);
            Operate("Random props");
            auto* panel = dynamic_cast<FDPanel*>(UIManager::Instance().FindPanel("FDPanel"));
            if (!panel) return nullptr;
            if (panel->tapsNeeded() == taps) return panel;
            // A panel with the wrong count is hidden and left to fade, so that the next event
            // opens a new one with a new draw.
            UIManager::Instance().HidePanel<FDPanel>();
            Advance(0.6);
        }
        return nullptr;
    }
    FDYPanel* OpenRain() {
        Operate("Lucky bag rain");
        return dynamic_cast<FDYPanel*>(UIManager::Instance().FindPanel("FDYPanel"));
    }
    // Expects a panel still on its intro. After the tap it steps one frame, by which time the
    // first bag is falling.
    RainAnime* StartRain(FDYPanel* panel) {
        Advance(0.5);
        Tap("FDYPanel/openBtn");
        Frames(1);
        return panel->rainAnime.get();
    }
    // Fires the click handler itself instead of tapping the screen, so a bag can be caught
    // wherever it is, even outside the visible area.
    void CatchBag(RainAnime* rain) {
        for (const auto& bag : rain->bags())
            if (bag) {
                bag->GetComponent<engine::ui::Button>()->onClick.Invoke();
                Frames(1);
                // Leaves at once, because a click changes the list this loop is walking.
                return;
            }
        FAIL() << "no bag falling";
    }
    float timeScale() { return engine.time().timeScale; }
};

TEST_F(LuckyBags, RandomPropsEventOpensTheBagAndFreezesGameTime) {
    Operate("Random props");
    ASSERT_NE(engine.FindWithTag("FD"), nullptr);
    auto* panel = dynamic_cast<FDPanel*>(UIManager::Instance().FindPanel("FDPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_GE(panel->tapsNeeded(), 3);
    EXPECT_LE(panel->tapsNeeded(), 7);
    int shown = 0;
    // Adds each look as 0 or 1, so a total of 1 means that exactly one of the four is visible.
    for (const auto& look : panel->FdTypeObj) shown += look->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(panel->FdTypeObj[panel->variant()]->activeSelf());
    EXPECT_EQ(panel->fdBtnText->text, "OPEN");
    EXPECT_FALSE(panel->fdContext->text.empty());
    Advance(1.0);  // its look pops in on real time although the game stands still
    EXPECT_FLOAT_EQ(
        panel->FdTypeObj[panel->variant()]->transform().GetChild(0)->transform().localScale.x,
        1.0f);
}

// The instruction and the button of each look, in the language of the run.
struct BagLooksCase {
    const char* name;
    // Turned into the system language before the LanguageManager is created.
    const char* locale;
    bool previewInChinese;  // an English run pictured in Chinese, as the panel gallery does
    // First index is the look, as returned by variant(); second is 0 for the instruction and 1 for
    // the button text.
    const char* looks[4][2];
};

// The last row expects the Chinese texts on an English locale, so the preview has to win over the
// system language.
const BagLooksCase kBagLooks[] = {
    {"English",
     "en_US.UTF-8",
     false,
     {{"Quick click to help open the lucky bag!", "OPEN"},
      {"Quickly click to help open the treasure chest!", "OPEN"},
      {"Quickly inflate the balloon to get items!", "OPEN"},
      {"Quickly click to get items!", "OPEN"}}},
    {"Chinese",
     "zh_CN.UTF-8",
     false,
     {{"连续点击助力打开福袋!", "打开福袋"},
      {"连续点击助力打开礼盒!", "打开礼盒"},
      {"连续点击给气球充气领取道具!", "充 气"},
      {"连续点击摇一摇抽取神秘道具!", "摇一摇"}}},
    {"ChinesePreview",
     "en_US.UTF-8",
     true,
     {{"连续点击助力打开福袋!", "打开福袋"},
      {"连续点击助力打开礼盒!", "打开礼盒"},
      {"连续点击给气球充气领取道具!", "充 气"},
      {"连续点击摇一摇抽取神秘道具!", "摇一摇"}}},
};

class LuckyBagLooks : public LuckyBags, public ::testing::WithParamInterface<BagLooksCase> {};

TEST_P(LuckyBagLooks, EveryLookSpeaksTheLanguageOfTheRun) {
    const BagLooksCase& c = GetParam();
    engine.systemLanguage = engine::LanguageFromLocale(c.locale);
    engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    if (c.previewInChinese) LanguageManager::PreviewIn(engine, Language::Chinese);
    std::set<int> seen;
    // The look is random, so new seeds are tried until all four have been seen; the limit of 99
    // keeps the loop finite.
    for (uint64_t seed = 1; seed < 100 && seen.size() < 4; ++seed) {
        engine.random().Seed(seed);
        Operate("Random props");
        auto* panel = dynamic_cast<FDPanel*>(UIManager::Instance().FindPanel("FDPanel"));
        ASSERT_NE(panel, nullptr);
        const int look = panel->variant();
        // The look is used as an index into a table of four rows, so its range is asserted first.
        ASSERT_GE(look, 0);
        ASSERT_LT(look, 4);
        EXPECT_EQ(panel->fdContext->text, c.looks[look][0]) << "look " << look;
        EXPECT_EQ(panel->fdBtnText->text, c.looks[look][1]) << "look " << look;
        seen.insert(look);
        UIManager::Instance().HidePanel<FDPanel>();
        Advance(0.6);
    }
    EXPECT_EQ(seen.size(), 4u) << "every look was shown";
}

INSTANTIATE_TEST_SUITE_P(Languages, LuckyBagLooks, ::testing::ValuesIn(kBagLooks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyBags, ThreeQuickTapsFillAMeterOfThreeAndAskForTheVideo) {
    FDPanel* panel = OpenBagNeeding(3);
    ASSERT_NE(panel, nullptr);
    Advance(0.5);
    // Quick: all three before the meter's next drain step (it drains 0.1 tap every 0.1 s).
    for (int tap = 0; tap < 3; ++tap) {
        // Checked before each tap: neither the first nor the second may fill the meter, only the
        // third.
        EXPECT_EQ(Requests("Random props"), 0);
        ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "FDPanel/openBtn").reached);
    }
    EXPECT_TRUE(host->Sent("ADShowVideo", "Random props"));  // the live video, no test flag
    EXPECT_TRUE(panel->IsFadingOut());
    // Time runs again as soon as the video is asked for, while the panel is still fading.
    EXPECT_EQ(timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(engine.FindWithTag("FD"), nullptr);
}

TEST_F(LuckyBags, ThreeTapsSpreadOverMoreThanThreeSecondsDoNotFillIt) {
    FDPanel* panel = OpenBagNeeding(3);
    ASSERT_NE(panel, nullptr);
    Advance(0.5);
    for (int tap = 0; tap < 3; ++tap) {
        Tap("FDPanel/openBtn");
        // At 0.1 tap every 0.1 s the meter loses about 1.2 taps in this wait, more than one tap
        // adds, so the taps never build up to three.
        Advance(1.2);
    }
    EXPECT_EQ(Requests("Random props"), 0);
    EXPECT_LT(panel->fdSlider->value(), 1.0f);
    EXPECT_LT(panel->meter(), 1.0f);
    EXPECT_TRUE(Shown("FDPanel"));
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(LuckyBags, TheCloseButtonAppearsAfterFiveSecondsOfRealTime) {
    FDPanel* panel = OpenBagNeeding(7);
    ASSERT_NE(panel, nullptr);
    Advance(4.8);
    EXPECT_EQ(panel->closeBtn->transform().localScale.x, 0.0f);
    // At scale zero the button also takes no taps, so the panel cannot be closed early.
    EXPECT_FALSE(engine::ui::tools::TapByPath(engine, "FDPanel/closeBtn").reached);
    // 4.8 + 0.3 = 5.1 s passes the five-second mark, and fadeTime then lets the button reach full
    // size.
    Advance(0.3 + panel->fadeTime);
    EXPECT_FLOAT_EQ(panel->closeBtn->transform().localScale.x, 1.0f);
    Tap("FDPanel/closeBtn");
    EXPECT_TRUE(panel->IsFadingOut());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(Requests("Random props"), 0);
}

TEST_F(LuckyBags, AWatchedVideoPaysAPrizeAfterThePanelIsGone) {
    FDPanel* panel = OpenBagNeeding(3);
    ASSERT_NE(panel, nullptr);
    Advance(0.5);
    for (int tap = 0; tap < 3; ++tap) engine::ui::tools::TapByPath(engine, "FDPanel/openBtn");
    // Waits until the panel is gone before the answer comes, so the payment cannot depend on the
    // panel still being there.
    Advance(1.0);
    EXPECT_EQ(UIManager::Instance().FindPanel("FDPanel"), nullptr);
    engine::LogCapture log;
    AnswerVideo(true);
    EXPECT_TRUE(log.HasLine("获得道具"));
    ASSERT_TRUE(Shown("TipsPanel"));
    // The prize is random, so the test only asks that something was paid.
    EXPECT_GT(Coins() + Brawns(), 0);
    Advance(0.5);
    Collect();
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"ChangeBrawn", "ChangeCoins"}));
}

TEST_F(LuckyBags, ARefusedVideoPaysNothingAndSaysNothing) {
    FDPanel* panel = OpenBagNeeding(3);
    ASSERT_NE(panel, nullptr);
    Advance(0.5);
    for (int tap = 0; tap < 3; ++tap) engine::ui::tools::TapByPath(engine, "FDPanel/openBtn");
    EXPECT_EQ(Requests("Random props"), 1);
    AnswerVideo(false);
    EXPECT_EQ(Coins() + Brawns(), 0);
    // No alert on refusal, unlike the coin, brawn and pack panels, which report the failure.
    EXPECT_EQ(host->Count("ADShowAlert"), 0);
    EXPECT_FALSE(Shown("TipsPanel"));
}

TEST_F(LuckyBags, PrizesAreTheSixOfIdsZeroToFiveAtOneInSixEach) {
    std::map<std::pair<int, int>, int> seen;
    // A fixed seed makes the 600 draws repeatable. One in six gives about 100 of each prize, and
    // the bounds of 60 and 140 leave room for chance.
    engine.random().Seed(7);
    for (int draw = 0; draw < 600; ++draw) {
        const int coins = Coins(), brawns = Brawns();
        LuckyBagPrize::Pay(nullptr);
        // The prize is known from the change in both balances: a rise of 200 coins and no brawns
        // counts under {200, 0}.
        seen[{Coins() - coins, Brawns() - brawns}] += 1;
    }
    // Only the keys matter here; the zeros are never compared. They match the nine-grid's boxes 0
    // to 5.
    const std::map<std::pair<int, int>, int> expected_keys{
        {{100, 0}, 0}, {{0, 1}, 0}, {{200, 0}, 0}, {{0, 2}, 0}, {{300, 0}, 0}, {{0, 3}, 0}};
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [prize, count] : seen) {
        EXPECT_TRUE(expected_keys.count(prize))
            << prize.first << " coins, " << prize.second << " brawns";
        EXPECT_GT(count, 60);
        EXPECT_LT(count, 140);
    }
    // 400 coins is the prize of box 6 in the nine-grid, the first id past the end of this draw.
    EXPECT_FALSE(seen.count({400, 0}));
}

// ---- Rain --------------------------------------------------------------------------------

TEST_F(LuckyBags, RainStartsFromItsIntroAndBagsFallDiagonallyUntilTheirEnd) {
    FDYPanel* panel = OpenRain();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(engine.FindWithTag("FDY"), nullptr);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(panel->OpenForm->activeSelf());
    EXPECT_FALSE(panel->FDYForm->activeSelf());
    RainAnime* rain = StartRain(panel);
    EXPECT_FALSE(panel->OpenForm->activeSelf());
    EXPECT_TRUE(panel->FDYForm->activeSelf());
    ASSERT_FALSE(rain->bags().empty());
    engine::GameObject* bag = rain->bags().front().get();
    auto* place = bag->GetComponent<engine::ui::RectTransform>();
    const glm::vec2 start = rain->italicPostions[0]->anchoredPosition;  // the first start point
    // The Ref turns false once the bag is destroyed, so it can be tested after the fall, when the
    // plain pointer must no longer be used.
    engine::Ref<engine::GameObject> watched(bag);
    Advance(0.5);
    ASSERT_TRUE(watched);
    const glm::vec2 moved = place->anchoredPosition - start;
    // Left and down are both negative here, so equal x and y mean a fall at 45 degrees.
    EXPECT_LT(moved.x, 0.0f);
    EXPECT_NEAR(moved.x, moved.y, 0.5f);  // as far left as down
    // 0.5 + 3.6 = 4.1 s, just past the longest fall.
    Advance(3.6);                         // the slowest fall lasts 4 s
    EXPECT_FALSE(watched);
}

TEST_F(LuckyBags, ABagFallingOnScreenTakesARealTap) {
    RainAnime* rain = StartRain(OpenRain());
    const glm::vec2 screen = engine::ui::Find(engine)->screenSize();
    // Looks every 0.1 s for up to 4 s, as bags start outside the screen and are only partly
    // visible at first.
    for (int step = 0; step < 40; ++step) {
        Advance(0.1);
        for (const auto& bag : rain->bags()) {
            if (!bag) {
                continue;
            }
            const engine::Rect r = bag->GetComponent<engine::ui::RectTransform>()->screenRect();
            // Takes only a bag that lies wholly inside the screen, so that a tap on it cannot miss
            // the visible area.
            if (r.x < 0 || r.y < 0 || r.x + r.width > screen.x || r.y + r.height > screen.y)
                continue;
            // Gives this one bag a name of its own, so the tap by path cannot land on another.
            bag->name = "TappedBag";
            engine::Ref<engine::GameObject> tapped(bag);
            Tap("TappedBag");
            Frames(1);
            EXPECT_FALSE(tapped);
            auto* panel = dynamic_cast<FDYPanel*>(UIManager::Instance().FindPanel("FDYPanel"));
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->bagsCaught(), 1);
            // Returns from inside the loops, since the tap has changed the list of bags.
            return;
        }
    }
    FAIL() << "no bag came on screen";
}

TEST_F(LuckyBags, CatchingEnoughBagsEndsTheRainWithAVideoRequest) {
    FDYPanel* panel = OpenRain();
    RainAnime* rain = StartRain(panel);
    engine::LogCapture log;
    const int needed = panel->bagsNeeded();
    for (int caught = 1; caught <= needed; ++caught) {
        EXPECT_EQ(Requests("Lucky bag rain"), 0);
        // Gives a new bag time to start falling before each catch. All the catches together have
        // to fit into the 20 s of the rain.
        Advance(0.45);
        CatchBag(rain);
    }
    EXPECT_TRUE(log.HasLine("福袋雨:1"));
    EXPECT_TRUE(host->Sent("ADShowVideo", "Lucky bag rain"));
    EXPECT_TRUE(panel->IsFadingOut());
    // Ending the rain also clears the bags still in the air, not only the one caught last.
    EXPECT_TRUE(rain->bags().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(engine.FindWithTag("FDY"), nullptr);
    AnswerVideo(true);
    EXPECT_TRUE(Shown("TipsPanel"));
    EXPECT_GT(Coins() + Brawns(), 0);
}

TEST_F(LuckyBags, TheRainEndsTwentySecondsAfterItStartsWithoutARequest) {
    FDYPanel* panel = OpenRain();
    RainAnime* rain = StartRain(panel);
    engine::LogCapture log;
    Advance(19.5);
    EXPECT_TRUE(Shown("FDYPanel"));
    EXPECT_EQ(timeScale(), 0.0f);
    // 19.5 + 0.6 = 20.1 s, just over the end. Running out of time closes the panel and frees game
    // time as a win does, but asks for no video.
    Advance(0.6);
    EXPECT_TRUE(log.HasLine("红包雨结束"));
    EXPECT_EQ(rain->timeText->text, "0");
    EXPECT_TRUE(panel->IsFadingOut());
    EXPECT_TRUE(rain->bags().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(Requests("Lucky bag rain"), 0);
}

TEST_F(LuckyBags, TheRainsCloseButtonAlsoRestoresTime) {
    FDYPanel* panel = OpenRain();
    // The rain is never started here: the five seconds count from the opening of the panel, so the
    // intro can be closed too.
    Advance(4.8);
    EXPECT_EQ(panel->closeBtn->transform().localScale.x, 0.0f);
    Advance(0.3 + panel->fadeTime);
    Tap("FDYPanel/closeBtn");
    EXPECT_TRUE(panel->IsFadingOut());
    EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
