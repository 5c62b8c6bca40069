/*
 * Passes the shop's two own buttons and the inherited coins and skinItems to the visitor, after
 * BasePanel's fields.
 */
#include "game/ui/shops/SkinShopPanel.h"

void SkinShopPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("coins", coins);
    visitor.Field("CloseBtn", CloseBtn);
    visitor.Field("GetCoinsBtn", GetCoinsBtn);
    visitor.Field("skinItems", skinItems);
}
