/*
 * Connects one shop entry to its shop: a click finds the shop through Shop and passes it the
 * entry's id, and UpdateState shows the controls that fit a state. The entry itself neither takes
 * coins nor decides ownership.
 */
#include "game/ui/shops/SkinItem.h"

#include <string>

#include "game/framework/UIManager.h"
#include "game/ui/shops/CoinSkinShop.h"
#include "game/ui/shops/ShopPanel.h"

void SkinItem::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("price", price);
    visitor.Field("state", state);
    visitor.Field("priceObj", priceObj);
    visitor.Field("priceText", priceText);
    visitor.Field("buyBtn", buyBtn);
    visitor.Field("UseBtn", UseBtn);
    visitor.Field("UsedBtn", UsedBtn);
}

void SkinItem::Start() {
    if (priceText) priceText->text = "X" + std::to_string(price);
    if (buyBtn)
        buyBtn->onClick.Add([this] {
            if (CoinSkinShop* shop = Shop()) shop->Buy(id);
        });
    if (UseBtn)
        UseBtn->onClick.Add([this] {
            if (CoinSkinShop* shop = Shop()) shop->Use(id);
        });
}

// The shop is looked up at each click, and one found among the parents wins over ShopPanel, so the
// same item class serves different coin shops.
CoinSkinShop* SkinItem::Shop() const {
    if (auto* own = gameObject().GetComponentInParent<CoinSkinShop>()) return own;
    return UIManager::Instance().GetPanel<ShopPanel>();
}

void SkinItem::UpdateState(int newState) {
    const bool notOwned = newState == 0, owned = newState == 1, inUse = newState == 2;
    // Kept before the check, so an unknown value is remembered while the controls stay as they
    // were.
    state = newState;
    if (!notOwned && !owned && !inUse) return;
    if (priceObj) priceObj->SetActive(notOwned);
    if (buyBtn) buyBtn->gameObject().SetActive(notOwned);
    if (UseBtn) UseBtn->gameObject().SetActive(owned);
    if (UsedBtn) UsedBtn->gameObject().SetActive(inUse);
}
