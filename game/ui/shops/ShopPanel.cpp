/*
 * Supplies the shared coin shop base with the two saved keys and with the close and coin buttons,
 * and leaves buying and using to CoinSkinShop.
 */
#include "game/ui/shops/ShopPanel.h"

#include "game/progress/BrawnManager.h"

SkinStateKeys ShopPanel::Keys() const {
    return {std::string(BrawnManager::SaveSkinName), std::string(BrawnManager::SaveCurrentSkin)};
}

void ShopPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("coins", coins);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("getCoinsBtn", getCoinsBtn);
    visitor.Field("skinItems", skinItems);
}

void ShopPanel::Init() {
    InitShop(closeBtn.get(), getCoinsBtn.get());
}
