// The skin shops: first opening, buying at and below the price, putting a skin
// on, the hero of the next level, the second coin shop's own keys and the
// unlock shop's video unlock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShopWorld.h"
#include "engine/ui/UiTools.h"
#include "game/framework/GameScene.h"
#include "game/framework/GameScenes.h"
#include "game/ui/shops/ShopPanel.h"
#include "game/ui/shops/SkinPreview.h"
#include "game/ui/shops/SkinShopPanel.h"
#include "game/ui/shops/UnlockSkinShopPanel.h"

namespace {

/// Which of an item's four controls are shown: priceObj, buyBtn, UseBtn, UsedBtn.
std::string Controls(const SkinItem& item) {
    // Names are added in a fixed order, each with a space after it, so expected strings end in a
    // space: a card for sale gives "price buy ". With nothing shown the result is empty.
    std::string shown;
    if (item.priceObj->activeSelf()) shown += "price ";
    if (item.buyBtn->gameObject().activeSelf()) shown += "buy ";
    if (item.UseBtn->gameObject().activeSelf()) shown += "use ";
    if (item.UsedBtn->gameObject().activeSelf()) shown += "used ";
    return shown;
}

// Adds nothing to ShopWorld; it gives these tests a suite name and the purchase cases a base.
class SkinShop : public ShopWorld {};

TEST_F(SkinShop, FirstOpeningPutsSkinZeroOnAndPricesTheOthers) {
    ShopPanel* shop = Open<ShopPanel>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->skinItems.size(), 6u);
    // The saved state of a skin is 2 when in use and 1 when owned but not in use. The number of
    // the skin in use is kept under a key of its own, and the two must agree.
    EXPECT_EQ(Saved("RunItemSkin0"), 2);
    EXPECT_EQ(Saved("CurrentSkinNum"), 0);
    EXPECT_EQ(Controls(*shop->skinItems[0]), "used ");
    // Indexed by skin id. The first entry only fills the place of skin 0, as the loop starts at 1.
    const std::vector<int> prices = {0, 1000, 2500, 4000, 6000, 9000};
    for (int id = 1; id < 6; ++id) {
        const SkinItem& item = *shop->skinItems[id];
        EXPECT_EQ(item.id, id);
        EXPECT_EQ(item.price, prices[id]);
        EXPECT_EQ(item.priceText->text, "X" + std::to_string(prices[id])) << id;
        EXPECT_EQ(Controls(item), "price buy ") << id;
        // -99 is what Saved returns for an absent key, so this tells a key never written from one
        // written as 0.
        EXPECT_EQ(Saved("RunItemSkin" + std::to_string(id)), -99) << "nothing written for " << id;
    }
}

// The first-opening setup must not run again once skin 0 has a saved state: here it is owned (1)
// while skin 4 is in use, and opening the shop has to leave both as they are.
TEST_F(SkinShop, SkinZeroOwnedButNotInUseStaysOwned) {
    engine.settings().SetInt("RunItemSkin0", 1);
    engine.settings().SetInt("RunItemSkin4", 2);
    engine.settings().SetInt("CurrentSkinNum", 4);
    ShopPanel* shop = Open<ShopPanel>();
    EXPECT_EQ(Saved("RunItemSkin0"), 1);
    EXPECT_EQ(Saved("CurrentSkinNum"), 4);
    EXPECT_EQ(Controls(*shop->skinItems[0]), "use ");
    EXPECT_EQ(Controls(*shop->skinItems[4]), "used ");
}

struct BuyCase {
    const char* name;
    int coins;  // balance before buying skin 2 (price 2500)
    bool bought;
    int coinsAfter;
};

class SkinShopBuy : public SkinShop, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(SkinShopBuy, PaysWhenTheBalanceReachesThePriceElseOpensTheCoinPanel) {
    const BuyCase& c = GetParam();
    store().Coins(c.coins);
    engine::ui::Text* menuCoins = MenuCoins();
    // A marker text: it survives only if nobody writes the menu's coin label, which shows below
    // that a purchase refreshes the label and a refusal leaves it alone.
    menuCoins->text = "stale";
    ShopPanel* shop = Open<ShopPanel>();
    EXPECT_EQ(shop->coins->text, std::to_string(c.coins));

    // Goes through the button by its path instead of calling Buy, so the card's wiring to the shop
    // and the click sound are tested too.
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "ShopPanel/skinItems[2]/buyBtn").reached);
    Frames(1);

    EXPECT_EQ(store().Coins(), c.coinsAfter);
    engine.settings().Reload();  // what the storage holds
    EXPECT_EQ(Saved("TestCoins"), c.coinsAfter);
    // The default of 0 makes an absent key and a saved 0 read alike. A bought skin is only owned
    // (1); putting it on is a separate step.
    EXPECT_EQ(Saved("RunItemSkin2", 0), c.bought ? 1 : 0);
    EXPECT_EQ(Controls(*shop->skinItems[2]), c.bought ? "use " : "price buy ");
    EXPECT_EQ(Shown("GetCoinsPanel"), !c.bought);
    EXPECT_EQ(menuCoins->text, c.bought ? "0" : "stale");
    EXPECT_EQ(shop->coins->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(Controls(*shop->skinItems[0]), "used ");
    // One tap makes one sound, whether the purchase went through or not.
    EXPECT_EQ(Playing("Sounds/Button"), 1);
}

// The two sides of the price limit: 2500 coins buy the skin and leave 0, while 2499 buy nothing
// and stay 2499.
INSTANTIATE_TEST_SUITE_P(Cases, SkinShopBuy,
                         ::testing::Values(BuyCase{"ExactPrice", 2500, true, 0},
                                           BuyCase{"OneCoinShort", 2499, false, 2499}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinShop, UseLeavesExactlyOneSkinInUse) {
    // Enough for both purchases: skins 1 and 3 cost 1000 and 4000, leaving 5000.
    store().Coins(10000);
    ShopPanel* shop = Open<ShopPanel>();
    shop->Buy(1);
    shop->Buy(3);
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "ShopPanel/skinItems[3]/UseBtn").reached);
    Frames(1);

    EXPECT_EQ(Saved("CurrentSkinNum"), 3);
    std::vector<std::string> shown;
    for (const auto& item : shop->skinItems) shown.push_back(Controls(*item));
    // Skin 0 fell back to owned when skin 3 was put on, skin 1 was bought but not worn, and skins
    // 2, 4 and 5 were never bought.
    EXPECT_EQ(shown, (std::vector<std::string>{"use ", "use ", "price buy ", "used ", "price buy ",
                                               "price buy "}));
    EXPECT_EQ(Saved("RunItemSkin0"), 1);
    EXPECT_EQ(Saved("RunItemSkin3"), 2);

    // A second change, this time by a direct call, shows that the mark also leaves a skin that was
    // bought, not only skin 0.
    shop->Use(1);
    EXPECT_EQ(Saved("CurrentSkinNum"), 1);
    EXPECT_EQ(Saved("RunItemSkin3"), 1);
    EXPECT_EQ(Controls(*shop->skinItems[1]), "used ");
    EXPECT_EQ(Controls(*shop->skinItems[3]), "use ");
}

TEST_F(SkinShop, TheSkinInUseIsTheHeroOfTheNextLevel) {
    // The scenes must be registered before LoadScene can find Level1 by name.
    RegisterGameScenes(engine);
    // Exactly the price of skin 5. Buying alone does not put it on, so Use follows; without it the
    // level would still show skin 0.
    store().Coins(9000);
    ShopPanel* shop = Open<ShopPanel>();
    shop->Buy(5);
    shop->Use(5);
    engine.LoadScene("Level1");
    Frames(2);
    ASSERT_EQ(engine.activeSceneName(), "Level1");
    auto* level = engine.FindObjectOfType<GameScene>();
    ASSERT_NE(level, nullptr);
    // The level holds one hero object per skin, in skin order, and only the one in use may be
    // active.
    ASSERT_EQ(level->players.size(), 6u);
    for (int skin = 0; skin < 6; ++skin)
        EXPECT_EQ(level->players[skin]->activeSelf(), skin == 5) << skin;
}

TEST_F(SkinShop, CloseHidesTheShopAndTheCoinButtonOpensTheCoinPanel) {
    ShopPanel* shop = Open<ShopPanel>();
    Click(shop->getCoinsBtn);
    EXPECT_TRUE(Shown("GetCoinsPanel"));
    Click(shop->closeBtn);
    // Time for the fade-out to end. After it the panel is gone from the manager, not just hidden,
    // so FindPanel gives null.
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("ShopPanel"), nullptr);
    EXPECT_TRUE(host->Sent("ADShowNative", "101"));  // AdCom on show
    EXPECT_TRUE(host->Sent("ADShowNative", "106"));  // AdHome on hide
}

TEST_F(SkinShop, TheSecondCoinShopKeepsItsOwnKeysAndItsItemsCallIt) {
    // Spent to the last coin on skin 1 below, so the balance of 0 also confirms this shop's price
    // of 800.
    store().Coins(800);
    auto* shop = Open<SkinShopPanel>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->skinItems.size(), 4u);
    EXPECT_EQ(Saved("TavoItemSkin0"), 2);
    EXPECT_EQ(Saved("CurrentTavoSkinNum"), 0);

    // Tapping both buttons shows that the card calls the shop it belongs to. If it called the hero
    // shop instead, the hero keys checked at the end would change.
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "SkinShopPanel/skinItems[1]/buyBtn").reached);
    Frames(1);
    EXPECT_EQ(store().Coins(), 0);
    EXPECT_EQ(Saved("TavoItemSkin1"), 1);
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "SkinShopPanel/skinItems[1]/UseBtn").reached);
    Frames(1);
    EXPECT_EQ(Saved("CurrentTavoSkinNum"), 1);
    EXPECT_EQ(Controls(*shop->skinItems[1]), "used ");
    EXPECT_EQ(Controls(*shop->skinItems[0]), "use ");

    // The hero shop's keys are not touched, and the hero shop was never made.
    EXPECT_EQ(Saved("RunItemSkin1"), -99);
    EXPECT_EQ(Saved("CurrentSkinNum"), -99);
    EXPECT_EQ(ui().FindPanel("ShopPanel"), nullptr);
}

// ---- Unlock shop -------------------------------------------------------------------

class UnlockShop : public ShopWorld {
protected:
    /// Which of an item's two controls are shown.
    static std::string Controls(const UnlockSkinItem& item) {
        // Same form as the coin shops' version, with a space after each name, but for the two
        // controls of this shop's cards.
        std::string shown;
        if (item.unlockBtn->gameObject().activeSelf()) shown += "unlock ";
        if (item.unlockedBtn->gameObject().activeSelf()) shown += "unlocked ";
        return shown;
    }
};

TEST_F(UnlockShop, SkinZeroIsInUseFromTheFirstOpeningButKeepsItsLayoutControls) {
    auto* shop = Open<UnlockSkinShopPanel>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->skinItems.size(), 4u);
    EXPECT_EQ(Saved("GauntlyItemSkin0"), 2);
    EXPECT_EQ(Saved("CurrentGauntlySkinNum"), 0);
    // The state is 2 although both controls show, so the controls of this card cannot be used to
    // read its state right after the first opening.
    EXPECT_EQ(shop->skinItems[0]->state, 2);
    EXPECT_EQ(Controls(*shop->skinItems[0]), "unlock unlocked ");  // as the layout has them
    EXPECT_EQ(Controls(*shop->skinItems[1]), "unlock ");
    EXPECT_FALSE(shop->unlockDialog->activeSelf());
}

// One row per answer to the video, with what must hold afterwards: the saved state, the card's
// controls, whether the dialog stays open, and the message shown.
struct UnlockCase {
    const char* name;
    const char* answer;  // the host's answer to the video
    int stateAfter;      // saved state of skin 2
    const char* controls;
    bool dialogOpen;
    const char* alert;
};

class UnlockShopVideo : public UnlockShop, public ::testing::WithParamInterface<UnlockCase> {};

// Follows one unlock in order: the card's button opens the dialog, confirming asks the host for a
// video, and only the host's answer decides whether the skin is saved as owned.
TEST_P(UnlockShopVideo, TheDialogConfirmsTheSkinUnlockThroughOneVideo) {
    const UnlockCase& c = GetParam();
    auto* shop = Open<UnlockSkinShopPanel>();
    ASSERT_TRUE(
        engine::ui::tools::TapByPath(engine, "UnlockSkinShopPanel/skinItems[2]/unlockBtn").reached);
    Frames(1);
    // tempId keeps which card opened the dialog, since neither the confirm button nor the answer
    // names a skin. It is still 2 after the answer.
    EXPECT_EQ(shop->tempId, 2);
    ASSERT_TRUE(shop->unlockDialog->activeSelf());
    EXPECT_FALSE(host->Sent("TestADShowVideo", "unlockSkin"));  // nothing before the confirm

    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "UnlockSkinShopPanel/confirmBtn").reached);
    Frames(1);
    EXPECT_EQ(host->Count("TestADShowVideo"), 1);
    EXPECT_TRUE(host->Sent("TestADShowVideo", "unlockSkin"));
    EXPECT_EQ(Saved("GauntlyItemSkin2", 0), 0);  // nothing paid before the answer

    // The answer arrives after the tap, as a separate call from the host. With callMsg the skin
    // becomes owned and the dialog closes; with callFail the skin stays locked and the dialog
    // stays open.
    host->Answer(c.answer, "x");
    Frames(1);
    EXPECT_EQ(Saved("GauntlyItemSkin2", 0), c.stateAfter);
    EXPECT_EQ(Controls(*shop->skinItems[2]), c.controls);
    EXPECT_EQ(shop->unlockDialog->activeSelf(), c.dialogOpen);
    EXPECT_EQ(host->Last(), (HostCommand{"ADShowAlert", c.alert}));
    EXPECT_EQ(shop->tempId, 2);
    // A neighbouring skin stays locked, so the unlock went to the remembered card alone.
    EXPECT_EQ(Saved("GauntlyItemSkin1", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnlockShopVideo,
    ::testing::Values(UnlockCase{"Watched", "callMsg", 1, "unlocked ", false,
                                 "Congratulations on successfully obtaining a new skin!"},
                      UnlockCase{"Refused", "callFail", 0, "unlock ", true,
                                 "Failed to claim skin!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockShop, UseMovesTheInUseMarkOfTheUnlockShop) {
    // Marks skin 3 as owned beforehand, which spares the test the video. Skin 0 gets its 2 from
    // the opening, and Use then turns it into 1.
    engine.settings().SetInt("GauntlyItemSkin3", 1);
    auto* shop = Open<UnlockSkinShopPanel>();
    shop->Use(3);
    EXPECT_EQ(Saved("GauntlyItemSkin0"), 1);
    EXPECT_EQ(Saved("GauntlyItemSkin3"), 2);
    EXPECT_EQ(Saved("CurrentGauntlySkinNum"), 3);
}

}  // namespace

namespace {

// The widths follow the cosine of the turn, without its sign and never below 0.4. At 0.4 s the
// turn is 45 degrees, giving 0.7071; at 0.8 s it is 90 degrees, where the cosine is 0 and the
// floor of 0.4 holds; at 1.6 s the full width is back.
struct TurnCase {
    double seconds;  // real time after the first frame (half-turn: 1.6 s)
    float width;     // scale of the figure's width then
};

class SkinPreviewTurn : public ShopWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SkinPreviewTurn, NarrowsToItsSideViewAndBackOnRealTime) {
    engine.time().timeScale = 0.0f;  // a paused game still turns the previews
    auto* preview = engine.CreateGameObject("preview")->AddComponent<SkinPreview>();
    // Set before the first frame, so the preview takes 2 as its full width. The expected x is
    // therefore 2 times the case's width, while y must stay exactly 2.
    preview->transform().localScale = {2.0f, 2.0f, 1.0f};
    Frames(1);
    // Read after the first frame, so that frame does not count towards the turn.
    const double start = engine.time().unscaledTime;
    Advance(GetParam().seconds);
    // Frames are whole sixtieths: allow the turn of one frame either way (1.9 degrees).
    const double late = engine.time().unscaledTime - start - GetParam().seconds;
    EXPECT_LE(std::abs(late), 1.0 / 60 + 1e-6);
    // One frame turns about 0.033 radians, which changes a width of 2 by at most about 0.065, so
    // 0.07 just covers being a frame early or late.
    EXPECT_NEAR(preview->transform().localScale.x, 2.0f * GetParam().width, 0.07f);
    EXPECT_EQ(preview->transform().localScale.y, 2.0f);
}

// Covers the start, the slope, the narrowest point, the half-turn and the narrowest point of the
// second half.
INSTANTIATE_TEST_SUITE_P(Times, SkinPreviewTurn,
                         ::testing::Values(TurnCase{0.0, 1.0f}, TurnCase{0.4, 0.7071f},
                                           TurnCase{0.8, 0.4f}, TurnCase{1.6, 1.0f},
                                           TurnCase{2.4, 0.4f}));

}  // namespace
