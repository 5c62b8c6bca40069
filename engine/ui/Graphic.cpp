#include "Graphic.h"

namespace engine::ui {

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
    glm::vec4 result = color * tint;
    result.a *= groupAlpha;
    return result;
}

void Graphic::VisitFields(FieldVisitor& fields) {
    fields.Field("color", color);
    fields.Field("raycastTarget", raycastTarget);
}

Quad2D MakeDrawQuad(const Transform2D& toScreen, const Rect& localRect) {
    // The draw list's local frame has +Y down: flip, and move the rectangle with it.
    Quad2D quad;
    quad.transform = toScreen * Scaling2D({1.0f, -1.0f});
    quad.rect = {localRect.x, -(localRect.y + localRect.height), localRect.width, localRect.height};
    return quad;
}

}  // namespace engine::ui
