/*
 * Exposes a vehicle's fields by name, passing the enum state through an int that is cast back
 * afterwards, so a value written by the visitor is kept.
 */
#include "game/ui/shops/BikeItem.h"

void BikeItem::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("price", price);
    visitor.Field("name", name);
    visitor.Field("nameCh", nameCh);
    int stored = static_cast<int>(state);
    visitor.Field("state", stored);
    state = static_cast<CarState>(stored);
}
