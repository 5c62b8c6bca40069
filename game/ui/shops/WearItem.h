#pragma once
// WearItem: a wardrobe entry for a wearable. Before its first frame it writes
// its price; its buttons have no action in this game.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class WearItem final : public engine::Component {
    ENGINE_COMPONENT(WearItem)

public:
    int id = 0;
    int price = 0;
    int state = 0;
    engine::Ref<engine::GameObject> priceObj;
    engine::Ref<engine::ui::Text> priceText;  // the price in decimal
    engine::Ref<engine::ui::Button> buyBtn;
    engine::Ref<engine::ui::Button> UseBtn;
    engine::Ref<engine::ui::Button> UsedBtn;

    /// Keeps `newState` and shows its controls as a skin item does: 0 price tag
    /// and buy, 1 use, 2 in use; any other value changes nothing.
    void UpdateState(int newState);
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
