// The reward notice and message dialogs, and the four panels that pay for a
// watched video: free coins, free brawns, the new-player pack, the odds page.
#include <gtest/gtest.h>

#include "RewardWorld.h"
#include "game/ui/menus/MsgPanel.h"
#include "game/ui/rewards/BrawnPanel.h"
#include "game/ui/rewards/GetCoinsPanel.h"
#include "game/ui/rewards/PackPanel.h"
#include "game/ui/rewards/ProbabilityPanel.h"

namespace {

// Checks what the reward panels pay and when. A test shows a panel, taps its button, which sends
// the host a video request with a tag, and then plays the host's answer with AnswerVideo.
// Balances, saved settings, menu and shop calls and alerts are compared around that answer:
// nothing is paid before it, a true one pays and a false one only alerts. The notice and message
// dialogs are tested alone first, since the pack delays its menu redraw until its notice is
// collected.
class Grants : public RewardWorld {};

// ---- Reward notice -------------------------------------------------------------------

struct NoticeCase {
    int type;
    const char* picture;
};

// WithParamInterface adds the parameter to the existing fixture, so the rows run with the same
// world and helpers as the plain tests.
class NoticePicture : public Grants, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticePicture, TypeTwoShowsStaminaEveryOtherTypeCoins) {
    auto* tips = Show<TipsPanel>();
    ASSERT_NE(tips, nullptr);
    tips->UpdateContext(GetParam().type, 400, nullptr);
    EXPECT_EQ(tips->countText->text, "400");
    EXPECT_EQ(tips->image->spriteName(), GetParam().picture);
    const glm::vec2 size =
        tips->image->gameObject().GetComponent<engine::ui::RectTransform>()->rect().size();
    EXPECT_EQ(size, tips->image->sprite()->size());  // native size
}

// Types 0 and 3 have no picture of their own and must fall back to the coins picture.
INSTANTIATE_TEST_SUITE_P(Types, NoticePicture,
                         ::testing::Values(NoticeCase{1, "images/rewards/PrizeCoins.png"},
                                           NoticeCase{2, "images/rewards/PrizeBrawns.png"},
                                           NoticeCase{3, "images/rewards/PrizeCoins.png"},
                                           NoticeCase{0, "images/rewards/PrizeCoins.png"}));

TEST_F(Grants, NoticeRunsItsActionOnceEvenWhenCollectedTwice) {
    auto* tips = Show<TipsPanel>();
    int runs = 0;
    // The action counts by reference, so a second run during the fade would show up in the total.
    tips->UpdateContext(1, 100, [&runs] { ++runs; });
    Collect();
    EXPECT_TRUE(tips->IsFadingOut());
    Tap("TipsPanel/getBtn");  // still on screen while it fades out
    EXPECT_EQ(runs, 1);
    Advance(0.6);
    EXPECT_EQ(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
}

TEST_F(Grants, NoticeWithoutActionOnlyCloses) {
    auto* tips = Show<TipsPanel>();
    // This overload takes a text and a picture in place of a type and a count, and no action is
    // passed. Closing it must therefore leave the menu alone.
    tips->UpdateContext("新手礼包", "images/rewards/NewPlayerPack.png");
    EXPECT_EQ(TipsText(), "新手礼包");
    Collect();
    EXPECT_TRUE(tips->IsFadingOut());
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(Grants, MessageDialogClosesWithOk) {
    auto* message = Show<MsgPanel>();
    message->message->text = "Not enough coins";
    EXPECT_TRUE(host->Sent("ADShowNative", "108"));
    Tap("MsgPanel/okBtm");
    EXPECT_TRUE(message->IsFadingOut());
}

// ---- Rewarded grants ------------------------------------------------------------------

struct GrantCase {
    // Serves as the name to open, the root of the button path and the name of the test instance.
    const char* panel;
    const char* tag;
    int coins;
    int brawns;
    // The exact menu calls in order; for the shop only the number of calls is compared.
    std::vector<std::string> menuCalls;
    int shopCalls;
    const char* success;
    const char* failure;
};

class RewardedGrant : public Grants, public ::testing::WithParamInterface<GrantCase> {
protected:
    // Opens by name because a row knows its panel only as text. It returns void because the ASSERT
    // macros work only in functions that return nothing; a failure here ends Open, not the calling
    // test.
    void Open() {
        ASSERT_NE(UIManager::Instance().ShowPanel(GetParam().panel), nullptr);
        Advance(0.5);
    }
    std::string FreeButton() { return std::string(GetParam().panel) + "/freeBtn"; }
};

TEST_P(RewardedGrant, PaysOnlyAfterAWatchedVideoThenCloses) {
    const GrantCase& c = GetParam();
    Open();
    EXPECT_TRUE(host->Sent("ADShowNative", "101"));
    // Balances are noted before the tap and the expectations are differences from them, so no
    // starting amount is assumed.
    const int coins = Coins(), brawns = Brawns();
    Tap(FreeButton());
    EXPECT_TRUE(host->Sent("TestADShowVideo", c.tag));
    EXPECT_EQ(Coins(), coins);  // nothing before the answer
    AnswerVideo(true);
    EXPECT_EQ(Coins(), coins + c.coins);
    EXPECT_EQ(Brawns(), brawns + c.brawns);
    // Reads the stored value beside the live balance. The brawn row expects coins + 0 here, which
    // also shows that its grant leaves the coins alone.
    EXPECT_EQ(engine.settings().GetInt("TestCoins"), coins + c.coins);  // saved at once
    EXPECT_EQ(menu->calls, c.menuCalls);
    EXPECT_EQ(static_cast<int>(shop->calls.size()), c.shopCalls);
    EXPECT_TRUE(Alerted(c.success));
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_TRUE(host->Sent("ADShowNative", "106"));  // the home placement on hide
}

TEST_P(RewardedGrant, AFalseAnswerPaysNothingAndKeepsThePanel) {
    const GrantCase& c = GetParam();
    Open();
    const int coins = Coins(), brawns = Brawns();
    Tap(FreeButton());
    AnswerVideo(false);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Brawns(), brawns);
    EXPECT_TRUE(Alerted(c.failure));
    // A false answer leaves the panel up, unlike a true one, and the menu is not redrawn because
    // no balance changed.
    EXPECT_TRUE(Shown(c.panel));
    EXPECT_TRUE(menu->calls.empty());
}

TEST_P(RewardedGrant, TwoTapsSendTwoRequestsAndEachTrueAnswerPaysOnce) {
    const GrantCase& c = GetParam();
    Open();
    const int coins = Coins(), brawns = Brawns();
    Tap(FreeButton());
    Tap(FreeButton());
    // A second tap is not held back while the first request is waiting for its answer.
    EXPECT_EQ(Requests(c.tag), 2);
    AnswerVideo(true);
    AnswerVideo(true);  // the bridge keeps one handler: the second answer finds none
    // Two requests still make one grant: the coin row rises by 2000, not by 4000.
    EXPECT_EQ(Coins(), coins + c.coins);
    EXPECT_EQ(Brawns(), brawns + c.brawns);
}

// The instance names come from the panel names, so each row needs its own name, made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Panels, RewardedGrant,
    ::testing::Values(GrantCase{"GetCoinsPanel",
                                "Coins",
                                2000,
                                0,
                                {"ChangeCoins"},
                                1,
                                "Congratulations on successfully get 2000 coins!",
                                "Failed to collect coins!"},
                      GrantCase{"BrawnPanel",
                                "Brawns",
                                0,
                                10,
                                {"ChangeBrawn"},
                                0,
                                "Congratulations on successfully get 10 brawns!",
                                "Failed to collect brawns!"}),
    [](const auto& info) { return std::string(info.param.panel); });

TEST_F(Grants, BrawnGrantsAreNotCapped) {
    // Ten brawns given beforehand plus ten from the video make 20; a cap anywhere below that would
    // fail the test.
    BrawnManager::Instance().Brawns(10);
    Show<BrawnPanel>();
    Tap("BrawnPanel/freeBtn");
    AnswerVideo(true);
    EXPECT_EQ(Brawns(), 20);
}

TEST_F(Grants, CloseButtonsHideTheirPanel) {
    for (const char* path : {"GetCoinsPanel/noBtn", "BrawnPanel/noBtn", "PackPanel/closeBtn",
                             "ProbabilityPanel/closeBtn"}) {
        // The panel name is the part before the slash: "PackPanel/closeBtn" gives "PackPanel".
        const std::string panel = std::string(path).substr(0, std::string(path).find('/'));
        UIManager::Instance().ShowPanel(panel);
        Advance(0.5);
        Tap(path);
        EXPECT_FALSE(Shown(panel)) << path;
        // Lets the closed panel finish its fade before the next one is opened in the same world.
        Advance(0.6);
    }
}

// ---- New-player pack ----------------------------------------------------------------------

TEST_F(Grants, PackPaysOnceThenShowsNoticeAndRedrawsTheMenuOnlyWhenItCloses) {
    auto* pack = Show<PackPanel>();
    ASSERT_TRUE(pack->getPackBtn->gameObject().activeSelf());
    // The capture has to exist before the tap, as the line is logged by the tap and not by the
    // video answer.
    engine::LogCapture log;
    Tap("PackPanel/getPackBtn");
    EXPECT_TRUE(log.HasLine("获得礼包"));
    EXPECT_TRUE(host->Sent("TestADShowVideo", "GetPackItem"));
    AnswerVideo(true);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(Brawns(), 20);
    EXPECT_EQ(Saved("TestPackGetState"), 1);
    EXPECT_FALSE(pack->getPackBtn->gameObject().activeSelf());  // gone at once
    EXPECT_TRUE(Shown("PackPanel"));                            // the pack panel stays open
    EXPECT_EQ(TipsText(), "新手礼包");
    EXPECT_EQ(Tips()->image->spriteName(), pack->itemSprite);
    // The balances are already paid at this point; only the menu redraw waits for the notice to be
    // collected.
    EXPECT_TRUE(menu->calls.empty());  // not before the notice is closed
    Advance(0.5);
    Collect();
    // The order counts: brawns are redrawn before coins here, while the nine-grid starts with
    // coins.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"ChangeBrawn", "ChangeCoins"}));
}

TEST_F(Grants, PackRefusedVideoChangesNothing) {
    Show<PackPanel>();
    Tap("PackPanel/getPackBtn");
    AnswerVideo(false);
    EXPECT_EQ(Coins(), 0);
    // The saved state stays 0, so a refused video does not use up the pack.
    EXPECT_EQ(Saved("TestPackGetState"), 0);
    EXPECT_TRUE(Alerted("Failed to obtain Package!"));
}

TEST_F(Grants, PackTakenOpensWithoutItsButtonFromTheFirstShowing) {
    // Marks the pack as taken without a video, before the panel is first shown.
    BrawnManager::Instance().GetPack();
    // Shown through the manager with no frame stepped, so the next check sees the panel as it
    // first appears. The check after 0.5 s makes sure that Init does not bring the button back.
    auto* pack = UIManager::Instance().ShowPanel<PackPanel>();
    EXPECT_FALSE(pack->getPackBtn->gameObject().activeSelf());  // before Init
    Advance(0.5);
    EXPECT_FALSE(pack->getPackBtn->gameObject().activeSelf());
}

}  // namespace
