#pragma once
// SkinItem: one skin of a coin shop, placed in the shop's layout. Before its
// first frame it writes its price ("X" + price) and wires its buttons to the
// shop it sits in (the skin shop ShopPanel when it sits in none): buy calls
// Buy(id), use calls Use(id). The shop plays the sounds.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CoinSkinShop;

class SkinItem final : public engine::Component {
    ENGINE_COMPONENT(SkinItem)

public:
    int id = 0;                                // the skin's id: its position in the shop's list
    int price = 0;                             // coins
    int state = 0;                             // last state shown: 0, 1 or 2
    engine::Ref<engine::GameObject> priceObj;  // the price tag
    engine::Ref<engine::ui::Text> priceText;   // "X" + price
    engine::Ref<engine::ui::Button> buyBtn;
    engine::Ref<engine::ui::Button> UseBtn;
    engine::Ref<engine::ui::Button> UsedBtn;  // the "in use" marker; no action

    /// Keeps `newState` and shows its controls: 0 price tag and buy, 1 use, 2 the
    /// in-use marker; any other value changes nothing.
    void UpdateState(int newState);

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    CoinSkinShop* Shop() const;
};
