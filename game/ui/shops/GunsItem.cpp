/*
 * Hands a gun's id, names, price, state and bar values to the field visitor, each under its
 * member's name.
 */
#include "game/ui/shops/GunsItem.h"

void GunsItem::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("name", name);
    visitor.Field("nameCh", nameCh);
    visitor.Field("price", price);
    visitor.Field("state", state);
    visitor.Field("Damage", Damage);
    visitor.Field("Accuracy", Accuracy);
    visitor.Field("FireRate", FireRate);
    visitor.Field("Portablity", Portablity);
    visitor.Field("Bullets", Bullets);
}
