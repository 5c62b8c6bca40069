/*
 * Converts points and movements between screen pixels and an element's space, using the toScreen
 * transform of a freshly computed frame or its inverse. Conversions from the screen can fail where
 * the transform has no inverse; conversions to it have no such check.
 */
#include "RectUtility.h"

namespace engine::ui {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        glm::vec2& localPoint) {
    const ElementFrame frame = rect.frame();
    Transform2D inverse;
    // Leaving before the assignment keeps the caller's localPoint untouched on failure.
    if (!frame.canvas || !InvertTransform2D(frame.toScreen, inverse)) return false;
    localPoint = TransformPoint2D(inverse, screenPoint);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) &&
           rect.rect().Contains(local);
}

glm::vec2 LocalPointToScreenPoint(const RectTransform& rect, glm::vec2 localPoint) {
    return TransformPoint2D(rect.frame().toScreen, localPoint);
}

glm::vec2 RectangleCenterOnScreen(const RectTransform& rect) {
    const ElementFrame frame = rect.frame();
    return TransformPoint2D(frame.toScreen, frame.rect.center());
}

glm::vec2 ScreenDeltaToParentDelta(const RectTransform& rect, glm::vec2 screenDelta) {
    const GameObject* parent = rect.gameObject().transform().parent();
    if (!parent) return screenDelta;
    Transform2D inverse;
    // The parent's frame is used because anchoredPosition is in the parent's units; the element's
    // own scale and rotation must not count.
    if (!InvertTransform2D(ComputeFrame(*parent).toScreen, inverse)) return glm::vec2(0.0f);
    return TransformVector2D(inverse, screenDelta);
}

}  // namespace engine::ui
