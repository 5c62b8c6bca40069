#pragma once
// Mask: clips the element's descendants to its rectangle, for drawing and for
// hits (a scroll area's viewport). The clip is the rectangle's axis-aligned
// bounds on screen; nested masks intersect.
#include "engine/core/Component.h"

namespace engine::ui {

class Mask final : public Component {
    ENGINE_COMPONENT(Mask)

    /// Draw the mask element's own graphic (its background) too.
    bool showMaskGraphic = true;

    void VisitFields(FieldVisitor& fields) override;
};

}  // namespace engine::ui
