#pragma once
// ModelView: a 3D view inside the UI. The element's rectangle on screen (its
// axis-aligned bounds, so canvas scaling and parent scales apply) becomes the
// viewport of the view camera whose `targetView` equals `view`; the renderer
// draws that camera's stage there at the element's place in the drawing order:
// over what was drawn before it (its panel's background), under what comes
// after (its children, later siblings, later panels and canvases). An inactive
// element, a disabled component or a faded-out group draws nothing.
#include <string>

#include "Graphic.h"

namespace engine::ui {

class ModelView final : public Graphic {
    ENGINE_COMPONENT(ModelView)

public:
    ModelView() { raycastTarget = false; }

    /// The view camera's `targetView`.
    std::string view;
    /// A 3D view cannot be see-through: it shows while the opacity of the groups
    /// above times the colour's alpha reaches this (0..1), so a panel's fade-in
    /// shows it halfway and its fade-out takes it away halfway.
    float showFromAlpha = 0.5f;

    void Draw(DrawContext& context) const override;
    void VisitFields(FieldVisitor& fields) override;
};

}  // namespace engine::ui
