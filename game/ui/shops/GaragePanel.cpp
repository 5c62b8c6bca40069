/*
 * Runs the garage screen, where the player pages through the vehicles listed by the menu scene,
 * buys one with coins or puts one on. pageIndex is the shared state: InitBike and Turn move it,
 * Shown turns it into a checked item, and ChangeState and ShowOnlyThePage bring the controls and
 * models in line with it. Ownership lives in the state of each BikeItem, so a purchase or a use
 * writes there and then redraws from it.
 */
#include "game/ui/shops/GaragePanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/shops/MenuCoins.h"

namespace {
void Play(const char* sound) {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound(sound);
}
}  // namespace

void GaragePanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("coins", coins);
    visitor.Field("getCoinsBtn", getCoinsBtn);
    visitor.Field("price", price);
    visitor.Field("bikeName", bikeName);
    visitor.Field("priceObj", priceObj);
    visitor.Field("backBtn", backBtn);
    visitor.Field("prevBtn", prevBtn);
    visitor.Field("nextBtn", nextBtn);
    visitor.Field("buyBtn", buyBtn);
    visitor.Field("useBtn", useBtn);
    visitor.Field("usedBtn", usedBtn);
}

void GaragePanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (BasePanel* menu = UIManager::Instance().FindPanel("MainPanel"))
        if (menu->gameObject().activeSelf()) UIManager::Instance().HidePanel("MainPanel");
    InitBike();
    AdShow::AdCom();
}

void GaragePanel::HidePanel(std::function<void()> callback) {
    // The models stand in the menu scene rather than in this panel, so the base hide alone would
    // leave the last viewed vehicle on show; the reset puts the first one back.
    InitBike();
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void GaragePanel::Init() {
    FindMenuScene();
    ChangeCoins();
    if (backBtn)
        backBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<GaragePanel>();
            UIManager::Instance().ShowPanel("MainPanel");
            Play("Sounds/Button");
        });
    if (getCoinsBtn)
        getCoinsBtn->onClick.Add([] {
            UIManager::Instance().ShowPanel("GetCoinsPanel");
            Play("Sounds/Button");
        });
    if (prevBtn)
        prevBtn->onClick.Add([this] {
            PagePrev();
            Play("Sounds/CarStart");
        });
    if (nextBtn)
        nextBtn->onClick.Add([this] {
            PageNext();
            Play("Sounds/CarStart");
        });
    if (buyBtn)
        buyBtn->onClick.Add([this] {
            BuyBike();
            Play("Sounds/Button");
        });
    if (useBtn)
        useBtn->onClick.Add([this] {
            UseBike();
            Play("Sounds/Button");
        });
    InitBike();
}

void GaragePanel::FindMenuScene() {
    // The true argument makes the search reach an inactive script too, such as the sleeping one
    // that BuildMenuShowroom returns.
    menuScene = engine().FindObjectOfType<MenuScene>(true);
}

BikeItem* GaragePanel::Shown() {
    // The lookup is repeated here because the scene script may not have existed when Init ran.
    if (!menuScene) FindMenuScene();
    const int count = menuScene ? static_cast<int>(menuScene->bikeItems.size()) : 0;
    // Without a scene the count is 0, so the range test fails for every index before menuScene is
    // dereferenced.
    if (pageIndex < 0 || pageIndex >= count || !menuScene->bikeItems[pageIndex]) {
        engine::Log::Warn("GaragePanel: no vehicle at position " + std::to_string(pageIndex) +
                          " of the menu scene");
        return nullptr;
    }
    return menuScene->bikeItems[pageIndex].get();
}

void GaragePanel::ChangeCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void GaragePanel::ShowOnlyThePage() {
    if (!menuScene) return;
    for (size_t i = 0; i < menuScene->bikeItems.size(); ++i)
        if (BikeItem* bike = menuScene->bikeItems[i].get())
            bike->gameObject().SetActive(static_cast<int>(i) == pageIndex);
}

void GaragePanel::InitBike() {
    // Must come before Shown and ShowOnlyThePage, which both read pageIndex.
    pageIndex = 0;
    BikeItem* first = Shown();
    if (!first) return;
    ChangeState(first->state);
    ShowOnlyThePage();
}

// Texts come from the shown vehicle while the controls follow the argument, so callers pass the
// shown vehicle's own state.
void GaragePanel::ChangeState(CarState state) {
    if (BikeItem* shown = Shown()) {
        if (price) price->text = "X" + std::to_string(shown->price);
        if (bikeName) bikeName->text = AdShow::AdFanYi(shown->nameCh, shown->name);
    }
    const bool notOwned = state == CarState::Not, owned = state == CarState::Owned,
               used = state == CarState::Used;
    if (!notOwned && !owned && !used) return;
    if (priceObj) priceObj->SetActive(notOwned);
    if (buyBtn) buyBtn->gameObject().SetActive(notOwned);
    if (useBtn) useBtn->gameObject().SetActive(owned);
    if (usedBtn) usedBtn->gameObject().SetActive(used);
}

void GaragePanel::Turn(int step) {
    if (!menuScene) FindMenuScene();
    const int count = menuScene ? static_cast<int>(menuScene->bikeItems.size()) : 0;
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) {
        engine::Log::Warn("GaragePanel: the menu scene lists no vehicle");
        return;
    }
    // Adding count keeps the left side from going negative when stepping back: with 4 vehicles,
    // page 0 and step -1 give (0 - 1 + 4) % 4 = 3, and page 3 with step 1 gives 8 % 4 = 0.
    pageIndex = (pageIndex + step + count) % count;
    ShowOnlyThePage();
    if (BikeItem* shown = Shown()) ChangeState(shown->state);
    AdShow::AdCom();
}

void GaragePanel::PageNext() {
    Turn(1);
}

void GaragePanel::PagePrev() {
    Turn(-1);
}

void GaragePanel::BuyBike() {
    BikeItem* shown = Shown();
    if (!shown) return;
    BrawnManager& store = BrawnManager::Instance();
    // Coins equal to the price are enough: 1500 coins buy a vehicle priced 1500 and leave 0.
    if (store.Coins() < shown->price) {
        UIManager::Instance().ShowPanel("GetCoinsPanel");
        return;
    }
    store.DelCoins(shown->price);
    shown->state = CarState::Owned;
    ChangeCoins();
    RefreshMenuCoins();
    ChangeState(shown->state);
}

void GaragePanel::UseBike() {
    BikeItem* shown = Shown();
    if (!shown) return;
    // A non-null result from Shown means menuScene is set, so it needs no check here. The old
    // vehicle is demoted before the new one is marked; in the reverse order this loop would demote
    // the new one as well.
    for (const auto& bike : menuScene->bikeItems)
        if (bike && bike->state == CarState::Used) bike->state = CarState::Owned;
    engine().settings().Save();
    shown->state = CarState::Used;
    ChangeState(shown->state);
}
