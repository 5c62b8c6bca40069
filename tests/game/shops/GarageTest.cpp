// The garage: the four vehicles' models, paging with wrap-around over four
// vehicles and over one, buying at and below the price, putting a vehicle on,
// and the first vehicle shown again once the garage closes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShopWorld.h"
#include "engine/core/Language.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiTools.h"
#include "game/framework/GameScenes.h"
#include "game/framework/LanguageManager.h"
#include "game/framework/MenuScene.h"
#include "game/gameplay/city/SWSWheelRotation.h"
#include "game/ui/shops/GaragePanel.h"

namespace {

// Fixture for the garage. A test first loads one of the two scenes, which sets menu, and then
// opens the panel; ModelsShown reads through menu and needs it set.
class Garage : public ShopWorld {
protected:
    /// The menu scene with its four vehicles.
    void LoadMenuScene() {
        RegisterGameScenes(engine);
        engine.LoadScene("MainScene");
        Frames(2);
        menu = engine.FindObjectOfType<MenuScene>();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->bikeItems.size(), 4u);
    }
    /// A menu scene of its own with one vehicle.
    void OneVehicleScene() {
        engine::GameObject* script = engine.CreateGameObject("MenuScene");
        // The object stays inactive while its vehicle list is filled, so that MenuScene starts
        // with the vehicle already in place.
        script->SetActive(false);
        menu = script->AddComponent<MenuScene>();
        auto* bike = engine.CreateGameObject("OnlyBike")->AddComponent<BikeItem>();
        bike->price = 500;
        menu->bikeItems = {bike};
        script->SetActive(true);
        Frames(1);
    }
    /// Which vehicles' models are shown, as their positions.
    std::vector<int> ModelsShown() const {
        // Returns a list rather than one position, so a comparison with {2} also fails when a
        // second model is left visible or none is shown.
        std::vector<int> shown;
        for (size_t i = 0; i < menu->bikeItems.size(); ++i)
            if (menu->bikeItems[i]->gameObject().activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    std::string Controls(const GaragePanel& garage) const {
        // The words come in a fixed order, each with a trailing space, so expected strings must
        // end in a space too, as in "price buy ".
        std::string shown;
        if (garage.priceObj->activeSelf()) shown += "price ";
        if (garage.buyBtn->gameObject().activeSelf()) shown += "buy ";
        if (garage.useBtn->gameObject().activeSelf()) shown += "use ";
        if (garage.usedBtn->gameObject().activeSelf()) shown += "used ";
        return shown;
    }

    MenuScene* menu = nullptr;
};

TEST_F(Garage, EachVehicleIsItsOwnModelOnStillWheels) {
    engine::InstallRenderer(engine, engine::CreateNullDevice());  // reads the models
    LoadMenuScene();
    const std::vector<size_t> wheelCounts = {2, 4, 4, 4};  // the scooter has two
    // Holds mesh addresses, not names, so two vehicles sharing one body mesh would count once and
    // the final size would fall below 4.
    std::set<const engine::Mesh*> paints;
    for (size_t i = 0; i < menu->bikeItems.size(); ++i) {
        const engine::GameObject& vehicle = menu->bikeItems[i]->gameObject();
        SCOPED_TRACE(vehicle.name);
        std::set<std::string> pieces;
        for (const engine::MeshRenderer* renderer :
             vehicle.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            ASSERT_NE(renderer->mesh, nullptr) << "a primitive on " << renderer->gameObject().name;
            // The mesh must be set on the renderer itself, with no mesh name left on it.
            EXPECT_TRUE(renderer->meshName.empty());
            pieces.insert(renderer->mesh->name());
            if (renderer->gameObject().name == "Paint") paints.insert(renderer->mesh.get());
        }
        for (const char* piece : {"Paint", "Glass", "Trim", "Lamp", "TailLamp", "Tyre", "Hub"})
            EXPECT_EQ(pieces.count(piece), 1u) << piece;
        // The wheel components are present on each vehicle but disabled, so the wheels do not turn
        // in the showroom.
        const auto wheels = vehicle.GetComponentsInChildren<SWSWheelRotation>(true);
        EXPECT_EQ(wheels.size(), wheelCounts[i]);
        for (const SWSWheelRotation* wheel : wheels) EXPECT_FALSE(wheel->enabled());
    }
    EXPECT_EQ(paints.size(), 4u);  // four bodies, none shared
}

// One paging run. The two lists go in step: positions needs an entry for each tap.
struct PageCase {
    // Becomes part of the test's name, so it must be made of letters and digits without spaces.
    const char* name;
    bool oneVehicle;
    std::vector<const char*> taps;  // "prevBtn" / "nextBtn"
    std::vector<int> positions;     // the shown position after each tap
};

class GaragePaging : public Garage, public ::testing::WithParamInterface<PageCase> {};

TEST_P(GaragePaging, PagesWrapAroundAndEachTurnSoundsAndTriggersThePlacement) {
    const PageCase& c = GetParam();
    if (c.oneVehicle)
        OneVehicleScene();
    else
        LoadMenuScene();
    GaragePanel* garage = Open<GaragePanel>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(ModelsShown(), std::vector<int>{0});
    for (size_t i = 0; i < c.taps.size(); ++i) {
        // Clearing the host before each tap lets the comparison below prove that one turn sends
        // exactly one command.
        host->Clear();
        const std::string path = std::string("GaragePanel/") + c.taps[i];
        ASSERT_TRUE(engine::ui::tools::TapByPath(engine, path).reached) << path;
        Frames(1);
        EXPECT_EQ(garage->shownIndex(), c.positions[i]) << "after tap " << i;
        EXPECT_EQ(ModelsShown(), std::vector<int>{c.positions[i]}) << "after tap " << i;
        EXPECT_EQ(host->commands(), (std::vector<HostCommand>{{"ADShowNative", "101"}}));
        // The sounds are not reset between taps, so the count grows by one per turn: after the
        // third tap, where i is 2, it must be 3.
        EXPECT_EQ(Playing("Sounds/CarStart"), static_cast<int>(i) + 1);
    }
}

// With four vehicles, going back from 0 leads to 3 and then 2, and four steps forward lead through
// 1, 2 and 3 to 0. With a single vehicle both directions stay at 0, yet each tap still counts as a
// turn with its sound and command.
INSTANTIATE_TEST_SUITE_P(
    Lists, GaragePaging,
    ::testing::Values(PageCase{"PrevOnTheFirstShowsTheLast", false, {"prevBtn", "prevBtn"}, {3, 2}},
                      PageCase{"NextOnTheLastShowsTheFirst",
                               false,
                               {"nextBtn", "nextBtn", "nextBtn", "nextBtn"},
                               {1, 2, 3, 0}},
                      PageCase{"OneVehicleStays", true, {"prevBtn", "nextBtn"}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the scooter starts in use; the other three can be bought, so they show the price and the
// buy button.
TEST_F(Garage, ControlsFollowTheShownVehiclesStateAndPrice) {
    LoadMenuScene();
    GaragePanel* garage = Open<GaragePanel>();
    EXPECT_EQ(Controls(*garage), "used ");  // the scooter, in use at scene start
    const std::vector<std::string> prices = {"X0", "X1500", "X3000", "X6000"};
    EXPECT_EQ(garage->price->text, prices[0]);
    for (int page = 1; page < 4; ++page) {
        garage->PageNext();
        EXPECT_EQ(garage->price->text, prices[page]);
        EXPECT_EQ(Controls(*garage), "price buy ");
    }
    // The garage is at position 3 here, so the next turn wraps to the changed vehicle. The
    // controls left over from position 3 must remain as they were.
    menu->bikeItems[0]->state = static_cast<CarState>(7);  // unknown: controls stay
    garage->PageNext();
    EXPECT_EQ(Controls(*garage), "price buy ");
}

// One language run: the locale the game starts with and the names expected on the plate.
struct NameCase {
    const char* name;
    const char* locale;
    std::vector<std::string> names;  // shown on the plate at positions 0..3
};

class GarageNames : public Garage, public ::testing::WithParamInterface<NameCase> {};

TEST_P(GarageNames, ThePlateNamesTheShownVehicleInTheRunsLanguage) {
    // The language is set before the LanguageManager is created, and both come before the scene
    // and the panel, so the first name shown is already in that language.
    engine.systemLanguage = engine::LanguageFromLocale(GetParam().locale);
    engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    LoadMenuScene();
    GaragePanel* garage = Open<GaragePanel>();
    std::vector<std::string> shown = {garage->bikeName->text};
    for (int page = 1; page <= 4; ++page) {  // the fifth turn wraps to the scooter
        garage->PageNext();
        shown.push_back(garage->bikeName->text);
    }
    std::vector<std::string> expected = GetParam().names;
    // The name at opening plus four turns makes five entries, so the first name is expected again
    // at the end.
    expected.push_back(expected.front());
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GarageNames,
    ::testing::Values(
        NameCase{"English", "en_US.UTF-8", {"Scooter", "Sports car", "Pickup", "Monster truck"}},
        NameCase{"Chinese", "zh_CN.UTF-8", {"踏板车", "跑车", "皮卡", "怪兽卡车"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One purchase attempt at the boundary of the price.
struct BuyCase {
    const char* name;
    int coins;  // before buying the sports car (1500)
    bool bought;
};

class GarageBuy : public Garage, public ::testing::WithParamInterface<BuyCase> {};

// With 1500 coins the purchase leaves 0 and the vehicle becomes owned but is not put on, hence
// "use ". With 1499 nothing changes except that the coin panel opens.
TEST_P(GarageBuy, BuysAtThePriceElseOpensTheCoinPanel) {
    const BuyCase& c = GetParam();
    LoadMenuScene();
    store().Coins(c.coins);
    engine::ui::Text* menuCoins = MenuCoins();
    // A marker text that no balance would produce. If it survives, the menu's counter was not
    // redrawn, which is expected when nothing was bought.
    menuCoins->text = "stale";
    GaragePanel* garage = Open<GaragePanel>();
    garage->PageNext();
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "GaragePanel/buyBtn").reached);
    Frames(1);
    EXPECT_EQ(store().Coins(), c.bought ? 0 : c.coins);
    EXPECT_EQ(menu->bikeItems[1]->state, c.bought ? CarState::Owned : CarState::Not);
    EXPECT_EQ(Controls(*garage), c.bought ? "use " : "price buy ");
    EXPECT_EQ(garage->coins->text, c.bought ? "0" : std::to_string(c.coins));
    EXPECT_EQ(menuCoins->text, c.bought ? "0" : "stale");
    EXPECT_EQ(Shown("GetCoinsPanel"), !c.bought);
}

INSTANTIATE_TEST_SUITE_P(Balances, GarageBuy,
                         ::testing::Values(BuyCase{"ExactPrice", 1500, true},
                                           BuyCase{"OneCoinShort", 1499, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Garage, UseLeavesOneVehicleInUseAndTheOldOneShowsItsUseButton) {
    LoadMenuScene();
    // Exactly the price of the pickup at position 2, which the two page turns below bring up.
    store().Coins(3000);
    GaragePanel* garage = Open<GaragePanel>();
    garage->PageNext();
    garage->PageNext();
    garage->BuyBike();
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "GaragePanel/useBtn").reached);
    Frames(1);
    std::vector<CarState> states;
    for (const auto& bike : menu->bikeItems) states.push_back(bike->state);
    // Putting on the pickup moves the scooter from used to owned, so a single vehicle is in use.
    // The two that were not bought keep their state.
    EXPECT_EQ(states, (std::vector<CarState>{CarState::Owned, CarState::Not, CarState::Used,
                                             CarState::Not}));
    EXPECT_EQ(Controls(*garage), "used ");
    // From position 2 these two turns lead to 3 and then wrap to 0.
    garage->PageNext();
    garage->PageNext();  // back to the scooter
    EXPECT_EQ(Controls(*garage), "use ");
}

TEST_F(Garage, ClosingShowsTheFirstVehicleAndBringsTheMenuBack) {
    LoadMenuScene();
    GaragePanel* garage = Open<GaragePanel>();
    // Gives the main menu time to fade out, so that its return at the end can be told from never
    // having left.
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("MainPanel"), nullptr);  // the menu made way for the showroom
    garage->PageNext();
    garage->PageNext();
    ASSERT_EQ(ModelsShown(), std::vector<int>{2});
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "GaragePanel/backBtn").reached);
    Frames(1);
    // The first model is back one frame after the tap, while the panel itself is gone only after
    // the further 0.6 s.
    EXPECT_EQ(ModelsShown(), std::vector<int>{0});
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("GaragePanel"), nullptr);
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_TRUE(host->Sent("ADShowNative", "106"));
}

}  // namespace
