/*
 * Keeps a box's cover in step with its state; GirdPanel calls UpdateState at start and after
 * draws.
 */
#include "game/ui/rewards/GirdItem.h"

void GirdItem::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("state", state);
    visitor.Field("box", box);
}

void GirdItem::UpdateState(int value) {
    state = value;
    if (!box) return;
    if (value == 0) box->SetActive(true);
    if (value == 1) box->SetActive(false);
}
