/*
 * Scrolls by changing the content's anchoredPosition, after measuring content and viewport in the
 * viewport's local space. Drags and wheel steps go through MoveContent, which drops disabled axes
 * and limits the movement; the normalised setters work out their own target. Both paths end in
 * Shift and then raise onValueChanged. Bounds are measured anew for each operation, so no scroll
 * position is stored apart from the content's own.
 */
#include "ScrollRect.h"

#include <algorithm>

#include "RectUtility.h"

namespace engine::ui {

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& bounds) const {
    const RectTransform* view = viewRect();
    if (!view || !content) return false;
    const ElementFrame viewFrame = view->frame();
    const ElementFrame contentFrame = content->frame();
    Transform2D screenToView;
    if (!InvertTransform2D(viewFrame.toScreen, screenToView)) return false;
    // Going through the screen relates the two rectangles whatever objects lie between them; the
    // result is the axis-aligned box around the content.
    bounds.content = TransformBounds(screenToView * contentFrame.toScreen, contentFrame.rect);
    bounds.view = viewFrame.rect;
    return true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds b;
    if (!ComputeBounds(b)) return 0.0f;
    const float room = b.content.size()[axis] - b.view.size()[axis];
    // Content that fits has no range to divide by, so the answer is one of the two ends, depending
    // on which minimum edge is lower.
    if (room <= 0.0f) return b.view.min()[axis] > b.content.min()[axis] ? 1.0f : 0.0f;
    // With the view at 0..100 and the content at -50..150, room is 100 and the position (0 + 50) /
    // 100 = 0.5.
    return (b.view.min()[axis] - b.content.min()[axis]) / room;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    Bounds b;
    if (!ComputeBounds(b)) return;
    const float room = b.content.size()[axis] - b.view.size()[axis];
    if (room <= 0.0f) return;
    // The inverse of NormalizedOnAxis: for 0.25 in a view starting at 0 with room 100, the
    // content's minimum must be at -25. The horizontal and vertical flags are not consulted here.
    const float wantedMin = b.view.min()[axis] - std::clamp(value, 0.0f, 1.0f) * room;
    glm::vec2 delta(0.0f);
    delta[axis] = wantedMin - b.content.min()[axis];
    Shift(delta);
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(1, value);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(0, value);
}

void ScrollRect::Shift(glm::vec2 delta) {
    const RectTransform* view = viewRect();
    if (!view || !content) return;
    // The delta is in view units but anchoredPosition is in those of the content's parent, so it
    // passes through screen pixels to account for any scale or rotation between them.
    const glm::vec2 screenDelta = TransformVector2D(view->frame().toScreen, delta);
    content->anchoredPosition += ScreenDeltaToParentDelta(*content, screenDelta);
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    Bounds b;
    if (!ComputeBounds(b)) return;
    glm::vec2 allowed(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (allowed[axis] == 0.0f) continue;
        const float room = b.content.size()[axis] - b.view.size()[axis];
        // Keep the view inside the content: content min stays at or below view min, max at or
        // above.
        const float lowest =
            b.view.max()[axis] - b.content.max()[axis];  // most the content may move down
        const float highest = b.view.min()[axis] - b.content.min()[axis];  // most it may move up
        // Including 0 in the limits keeps them ordered for std::clamp, and content already past an
        // edge is not snapped back by a small move. With the view at 0..100 and the content at
        // -50..150, the limits are -50 and 50.
        allowed[axis] = room <= 0.0f ? 0.0f
                                     : std::clamp(allowed[axis], std::min(lowest, 0.0f),
                                                  std::max(highest, 0.0f));
    }
    // A move blocked on both axes raises no event.
    if (allowed == glm::vec2(0.0f)) return;
    Shift(allowed);
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left) return;
    const RectTransform* view = viewRect();
    Transform2D screenToView;
    if (!view || !InvertTransform2D(view->frame().toScreen, screenToView)) return;
    MoveContent(TransformVector2D(screenToView, eventData.delta));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) dragging_ = false;
}

// With the default sensitivity of 60, one step of +1 vertically asks for -60 units; MoveContent
// then applies the same limits as for a drag.
void ScrollRect::OnScroll(PointerEventData& eventData) {
    // Wheel away from the user shows what lies above: the content moves down.
    MoveContent(glm::vec2(eventData.scrollDelta.x, -eventData.scrollDelta.y) * scrollSensitivity);
}

void ScrollRect::VisitFields(FieldVisitor& fields) {
    fields.Field("content", content);
    fields.Field("viewport", viewport);
    fields.Field("horizontal", horizontal);
    fields.Field("vertical", vertical);
    fields.Field("scrollSensitivity", scrollSensitivity);
}

std::string ScrollRect::OnLayoutBound(UiSystem&) {
    return content ? std::string() : "content is not set";
}

}  // namespace engine::ui
