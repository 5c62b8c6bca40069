/*
 * Hands the mask's one setting, under its name, to the visitor that walks the component's fields.
 */
#include "Mask.h"

namespace engine::ui {

void Mask::VisitFields(FieldVisitor& fields) {
    fields.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine::ui
