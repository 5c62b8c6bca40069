/*
 * Fills in a wardrobe entry's price once at start and shows the controls that match its state.
 * Either part works alone, since missing references are skipped.
 */
#include "game/ui/shops/WearItem.h"

#include <string>

void WearItem::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("price", price);
    visitor.Field("state", state);
    visitor.Field("priceObj", priceObj);
    visitor.Field("priceText", priceText);
    visitor.Field("buyBtn", buyBtn);
    visitor.Field("UseBtn", UseBtn);
    visitor.Field("UsedBtn", UsedBtn);
}

void WearItem::Start() {
    if (priceText) priceText->text = std::to_string(price);
}

void WearItem::UpdateState(int newState) {
    state = newState;
    // A value such as 3 is still kept in state, but the controls stay as the last valid value left
    // them.
    if (newState < 0 || newState > 2) return;
    if (priceObj) priceObj->SetActive(newState == 0);
    if (buyBtn) buyBtn->gameObject().SetActive(newState == 0);
    if (UseBtn) UseBtn->gameObject().SetActive(newState == 1);
    if (UsedBtn) UsedBtn->gameObject().SetActive(newState == 2);
}
