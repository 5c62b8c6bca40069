/*
 * Reports the base panel's fields first, then the loading fields under the names their layouts
 * bind.
 */
#include "game/framework/LoadingScreenPanel.h"

void LoadingScreenPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("slider", slider);
    visitor.Field("bgImg", bgImg);
    visitor.Field("fillImg", fillImg);
    visitor.Field("loadText", loadText);
    visitor.Field("loadSpeed", loadSpeed);
}
