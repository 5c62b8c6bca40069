// The gun shop: gun 0 owned on the first showing, the price labels in both
// languages, buying at and below the price with its message, the bar fill
// steps; and the wearables shown by their saved number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShopWorld.h"
#include "engine/core/Language.h"
#include "engine/ui/UiTools.h"
#include "game/framework/LanguageManager.h"
#include "game/ui/shops/GunShopPanel.h"
#include "game/ui/shops/ShopPanel.h"
#include "game/ui/shops/WearEquip.h"
#include "game/ui/shops/WearItem.h"

namespace {

// Drives the gun shop panel and the wearables in a shop world whose saved numbers, coins, host and
// clock the tests control. A gun test opens the panel, picks a gun with a tap or GetGun, lets
// frames or time pass, and then compares texts, active objects, bar fills and saved values. The
// parameterised suites share the same helpers, so a case row holds just inputs and expected
// outcome. Order matters: locale, coins and saved numbers are written before the panel or
// component that reads them comes up.
class GunShop : public ShopWorld {
protected:
    // Reads the five fills in a fixed order: damage, accuracy, fire rate, portability, bullets.
    // Expected lists in the bar test must keep this order, since they are compared index by index.
    std::vector<float> Bars(const GunShopPanel& shop) const {
        return {shop.damageBar->fillAmount, shop.accuracyBar->fillAmount,
                shop.fireRateBar->fillAmount, shop.portablityBar->fillAmount,
                shop.bulletsBar->fillAmount};
    }
    // Collects the ids of all active gun models, so comparing with a one-element list proves both
    // that the chosen gun is up and that the others are down.
    std::vector<int> GunsShown(const GunShopPanel& shop) const {
        std::vector<int> shown;
        for (const auto& gun : shop.gunsItems)
            if (gun->gameObject().activeSelf()) shown.push_back(gun->id);
        return shown;
    }
};

TEST_F(GunShop, FirstShowingOwnsGunZeroWithoutABuyButton) {
    GunShopPanel* shop = Open<GunShopPanel>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->gunsItems.size(), 5u);
    EXPECT_EQ(Saved("QuillbrandGun0"), 1);
    EXPECT_EQ(shop->GunName->text, "Pistol");
    EXPECT_EQ(shop->GunPrice->text, "Owned");
    EXPECT_FALSE(shop->buyBtn->gameObject().activeSelf());
    EXPECT_EQ(GunsShown(*shop), std::vector<int>{0});
    // An unbought gun has no saved value here: -99 is what Saved gives back for it, while the
    // buying test passes 0 as second argument and then gets 0 for the same state.
    for (int id = 1; id < 5; ++id) EXPECT_EQ(Saved("QuillbrandGun" + std::to_string(id)), -99);
}

// The price field holds the whole label, either number and coin word together or the word for an
// owned gun.
struct LabelCase {
    const char* name;
    const char* locale;
    Language language;
    int gun;
    const char* gunName;
    const char* price;
    bool preview = false;  // an English run pictured in `language`, as the panel gallery does
};

class GunShopLabels : public GunShop, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GunShopLabels, PriceIsTheNumberDirectlyFollowedByTheCoinWord) {
    const LabelCase& c = GetParam();
    // The locale has to be in place before the LanguageManager is created, because the manager's
    // language is expected to follow from it. A preview comes after that and replaces the language
    // of a manager already running.
    engine.systemLanguage = engine::LanguageFromLocale(c.locale);
    engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    if (c.preview) LanguageManager::PreviewIn(engine, c.language);
    // Stops the case here if the language is wrong; otherwise each text below would fail for a
    // reason that has nothing to do with the shop.
    ASSERT_EQ(LanguageManager::mLanguage(), c.language);
    GunShopPanel* shop = Open<GunShopPanel>();
    ASSERT_TRUE(engine::ui::tools::TapByPath(
                    engine, "GunShopPanel/gunButtons[" + std::to_string(c.gun) + "]")
                    .reached);
    Frames(1);
    EXPECT_EQ(shop->selectedGun(), c.gun);
    EXPECT_EQ(GunsShown(*shop), std::vector<int>{c.gun});
    EXPECT_EQ(shop->GunName->text, c.gunName);
    EXPECT_EQ(shop->GunPrice->text, c.price);
    // Nothing was bought in this run, so gun 0 is the one owned gun: cases 3 and 4 expect a buy
    // button, the two cases with gun 0 expect none.
    EXPECT_EQ(shop->buyBtn->gameObject().activeSelf(), c.gun != 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GunShopLabels,
                         ::testing::Values(LabelCase{"EnglishPrice", "en_US.UTF-8",
                                                     Language::English, 3, "Rifle", "3000 Coins"},
                                           LabelCase{"ChinesePrice", "zh_CN.UTF-8",
                                                     Language::Chinese, 4, "火箭筒", "6000 金币"},
                                           LabelCase{"ChineseOwned", "zh_CN.UTF-8",
                                                     Language::Chinese, 0, "手枪", "已拥有"},
                                           LabelCase{"ChinesePreviewOfAnEnglishRun", "en_US.UTF-8",
                                                     Language::Chinese, 0, "手枪", "已拥有", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BuyCase {
    const char* name;
    int coins;  // before buying gun 2 (1500)
    bool bought;
};

class GunShopBuy : public GunShop, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(GunShopBuy, BuysAtThePriceWithTheMessageElseOpensTheCoinPanel) {
    const BuyCase& c = GetParam();
    store().Coins(c.coins);
    engine::ui::Text* menuCoins = MenuCoins();
    // A marker text tells "not written" from "written with the same number". The refused purchase
    // must leave "stale" in the menu, the successful one must replace it with "0".
    menuCoins->text = "stale";
    GunShopPanel* shop = Open<GunShopPanel>();
    shop->GetGun(2);
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "GunShopPanel/buyBtn").reached);
    Frames(1);
    // With 1500 coins the price is paid in full and 0 remains; with 1499 the balance stays 1499,
    // so a refused purchase takes nothing.
    EXPECT_EQ(store().Coins(), c.bought ? 0 : c.coins);
    EXPECT_EQ(Saved("QuillbrandGun2", 0), c.bought ? 1 : 0);
    EXPECT_EQ(shop->GunPrice->text, c.bought ? "Owned" : "1500 Coins");
    EXPECT_EQ(shop->buyBtn->gameObject().activeSelf(), !c.bought);
    EXPECT_EQ(shop->coins->text, c.bought ? "0" : std::to_string(c.coins));
    EXPECT_EQ(menuCoins->text, c.bought ? "0" : "stale");
    // The two outcomes exclude each other: a refusal leads to the coin panel without a message, a
    // purchase to the message without the coin panel.
    EXPECT_EQ(Shown("GetCoinsPanel"), !c.bought);
    EXPECT_EQ(Shown("MsgPanel"), c.bought);
    if (c.bought) {
        auto* message = ui().FindPanel("MsgPanel")->transform().Find("body/message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<engine::ui::Text>()->text, "Buy item successful!");
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, GunShopBuy,
                         ::testing::Values(BuyCase{"ExactPrice", 1500, true},
                                           BuyCase{"OneCoinShort", 1499, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunShop, BarsFillInStepsAndEndAtMostOneStepAboveTheirValue) {
    GunShopPanel* shop = Open<GunShopPanel>();
    Advance(3.0);                                         // every fill of gun 0 is done
    shop->GetGun(4);                                      // Bazooka: 1.0, 0.5, 0.1, 0.2, 0.1
    // Read directly after GetGun with no frame in between, so this sees the starting value and not
    // the first step.
    EXPECT_EQ(Bars(*shop), std::vector<float>(5, 0.0f));  // each fill starts from 0
    Frames(1);
    for (float fill : Bars(*shop)) EXPECT_NEAR(fill, 0.01f, 1e-6f);  // one step per wait
    Advance(3.0);
    const std::vector<float> values = {1.0f, 0.5f, 0.1f, 0.2f, 0.1f};
    const std::vector<float> bars = Bars(*shop);
    for (size_t i = 0; i < values.size(); ++i) {
        // Adding 0.01 again and again rarely hits a float value exactly, so a bar may stop just
        // past its target. For 0.5 the accepted range runs from 0.49999 to just below 0.51001.
        EXPECT_GE(bars[i], values[i] - 1e-5f) << i;
        EXPECT_LT(bars[i], values[i] + 0.01f + 1e-5f) << i;
    }
    EXPECT_EQ(Bars(*shop), bars);  // and then it stays

    // A value of 0 leaves the bar empty.
    shop->gunsItems[1]->Damage = 0.0f;
    // The damage bar still stands near 1.0 from gun 4, so reading 0 afterwards proves that the old
    // fill was cleared as well as that no step was added.
    shop->GetGun(1);
    Advance(1.0);
    EXPECT_EQ(shop->damageBar->fillAmount, 0.0f);
}

TEST_F(GunShop, CloseAndCoinButtons) {
    GunShopPanel* shop = Open<GunShopPanel>();
    Click(shop->coinsBtn);
    EXPECT_TRUE(Shown("GetCoinsPanel"));
    Click(shop->closeBtn);
    // Closing takes time; the panel is expected to be gone only after this wait.
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("GunShopPanel"), nullptr);
    // Both messages are checked at the end, so the test does not tie either one to a particular
    // click.
    EXPECT_TRUE(host->Sent("ADShowNative", "101"));
    EXPECT_TRUE(host->Sent("ADShowNative", "106"));
}

// ---- Wearables ------------------------------------------------------------------------

struct WearCase {
    const char* name;
    int saved;  // "CurrentWearNum"; -99: absent
    int shown;  // index shown, -1: none
};

class Wearables : public ShopWorld, public ::testing::WithParamInterface<WearCase> {};

TEST_P(Wearables, TheSavedNumberPicksTheOneModelShown) {
    const WearCase& c = GetParam();
    // The absent case skips the write altogether, so it covers a missing key and not a stored -99.
    if (c.saved != -99) engine.settings().SetInt("CurrentWearNum", c.saved);
    engine::GameObject* holder = engine.CreateGameObject("Wardrobe");
    // The holder stays inactive until its four models are in the list, so the component comes up
    // with the list complete. The frame after activation lets it apply the saved number.
    holder->SetActive(false);
    auto* equip = holder->AddComponent<WearEquip>();
    for (int i = 0; i < 4; ++i) equip->wears.emplace_back(engine.CreateGameObject("wear", holder));
    holder->SetActive(true);
    Frames(1);
    // Valid indexes run from 0 to 3. For a saved 4 or -1 the expected index is -1, which no i
    // equals, so all four models must be down.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(equip->wears[i]->activeSelf(), i == c.shown) << i;
}

INSTANTIATE_TEST_SUITE_P(Saved, Wearables,
                         ::testing::Values(WearCase{"Absent", -99, -1}, WearCase{"First", 0, 0},
                                           WearCase{"Last", 3, 3}, WearCase{"TooBig", 4, -1},
                                           WearCase{"Negative", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopWorld, TheSkinShopsHeroesWearTheSavedWearable) {
    engine.settings().SetInt("CurrentWearNum", 1);
    auto* shop = Open<ShopPanel>();
    const auto equips = shop->gameObject().GetComponentsInChildren<WearEquip>(true);
    ASSERT_EQ(equips.size(), 6u);  // one per hero
    for (const WearEquip* equip : equips) {
        ASSERT_EQ(equip->wears.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(equip->wears[i]->activeSelf(), i == 1) << i;
    }
}

TEST_F(ShopWorld, WearItemWritesItsPriceAndShowsTheControlsOfAState) {
    engine::GameObject* entry = engine.CreateGameObject("entry");
    // Kept inactive while price and controls are assigned, as the item writes its price text once
    // it comes up and needs those fields by then.
    entry->SetActive(false);
    auto* item = entry->AddComponent<WearItem>();
    auto part = [&](const char* name) { return engine.CreateGameObject(name, entry); };
    item->price = 750;
    item->priceObj = part("priceObj");
    item->priceText = part("priceText")->AddComponent<engine::ui::Text>();
    item->buyBtn = part("buyBtn")->AddComponent<engine::ui::Button>();
    item->UseBtn = part("UseBtn")->AddComponent<engine::ui::Button>();
    item->UsedBtn = part("UsedBtn")->AddComponent<engine::ui::Button>();
    entry->SetActive(true);
    Frames(1);
    EXPECT_EQ(item->priceText->text, "750");
    // Flag order is price, buy, use, used; the expected vectors below follow it.
    auto shown = [&] {
        return std::vector<bool>{
            item->priceObj->activeSelf(), item->buyBtn->gameObject().activeSelf(),
            item->UseBtn->gameObject().activeSelf(), item->UsedBtn->gameObject().activeSelf()};
    };
    item->UpdateState(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    // The state field still records 9, although the controls keep showing what state 1 set.
    item->UpdateState(9);  // unknown: unchanged
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(item->state, 9);
    item->UpdateState(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
    item->UpdateState(0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
}

}  // namespace
