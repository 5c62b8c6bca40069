#pragma once
// Graphic: the base of what an element shows (Image, Text). Graphics are what
// pointer hits find: an element takes touches only through a graphic with
// raycastTarget set (an invisible hit area is an Image with alpha 0).
#include <glm/glm.hpp>
#include <optional>

#include "LayoutHooks.h"
#include "RectTransform.h"
#include "engine/core/Component.h"
#include "engine/draw2d/DrawList2D.h"

namespace engine::ui {

class UiSystem;

/// What a graphic needs to draw itself.
struct DrawContext {
    DrawList2D& list;
    const ElementFrame& frame;
    float groupAlpha;          // product of the opacity groups above
    std::optional<Rect> clip;  // screen pixels, from masks above
    UiSystem& ui;
};

class Graphic : public Component, public LayoutHooks {
public:
    /// RGBA 0..1; alpha 0 hides the graphic but it still takes hits.
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    /// Multiplier set by a Selectable's state (pressed, disabled); not a layout value.
    glm::vec4 tint{1.0f};

    /// color x tint, with the alpha of the opacity groups applied.
    glm::vec4 DrawColor(float groupAlpha) const;
    /// Adds this graphic's items to the draw list.
    virtual void Draw(DrawContext& context) const = 0;

    void VisitFields(FieldVisitor& fields) override;
};

/// Rectangle (local, +Y up) and transform -> a quad in the draw list's +Y-down local frame.
Quad2D MakeDrawQuad(const Transform2D& toScreen, const Rect& localRect);

}  // namespace engine::ui
