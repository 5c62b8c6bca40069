#pragma once
// GaragePanel: pages through the vehicle models of the menu scene (MenuScene's
// `bikeItems`) one at a time, with wrap-around, and buys or puts on the shown
// one. The vehicles are 3D models, so while it is open the garage takes the
// main menu's place (its back button brings the menu back). Every showing and
// every hide starts again from the first vehicle.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/framework/MenuScene.h"
#include "game/ui/shops/BikeItem.h"

class GaragePanel final : public BasePanel {
    ENGINE_COMPONENT(GaragePanel)

public:
    engine::Ref<engine::ui::Text> coins;
    engine::Ref<engine::ui::Button> getCoinsBtn;
    engine::Ref<engine::ui::Text> price;  // "X" + the shown vehicle's price
    engine::Ref<engine::ui::Text> bikeName;  // the shown vehicle's name in the run's language
    engine::Ref<engine::GameObject> priceObj;
    engine::Ref<engine::ui::Button> backBtn;
    engine::Ref<engine::ui::Button> prevBtn;
    engine::Ref<engine::ui::Button> nextBtn;
    engine::Ref<engine::ui::Button> buyBtn;
    engine::Ref<engine::ui::Button> useBtn;
    engine::Ref<engine::ui::Image> usedBtn;  // the "in use" marker

    void ChangeCoins();
    /// Back to the first vehicle: its state's controls, only its model shown.
    void InitBike();
    /// Price and controls of a state: Not price tag and buy, Owned use, Used the
    /// marker; any other value changes nothing.
    void ChangeState(CarState state);
    void BuyBike();
    void UseBike();
    void PagePrev();
    void PageNext();
    /// The position of the shown vehicle.
    int shownIndex() const { return pageIndex; }

    /// Base show (the main menu makes way), then InitBike and the AdCom placement.
    void ShowPanel() override;
    /// InitBike, base hide, then the AdHome placement.
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    /// The vehicle at pageIndex, or nullptr (and a log line) when the list lacks it.
    BikeItem* Shown();
    void FindMenuScene();
    void ShowOnlyThePage();
    void Turn(int step);

    int pageIndex = 0;
    engine::Ref<MenuScene> menuScene;
};
