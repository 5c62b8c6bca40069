/*
 * Finds where elements lie by climbing from an object to its root canvas and then laying out each
 * rectangle inside its parent's on the way back down. ComputeFrame does the climb and ChildFrame
 * one step of the descent; the rectangle, screen bounds and canvas queries all go through them. No
 * result is cached here, so a query sees field changes at once but costs a walk up the hierarchy.
 * The setters only rewrite sizeDelta and anchoredPosition.
 */
#include "RectTransform.h"

#include <cmath>

#include "Canvas.h"

namespace engine::ui {

void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    // The pivot takes the share of the move that leaves offsetMax alone: with pivot 0.5, raising
    // the left edge by 10 cuts the width by 10 and shifts the pivot by 5.
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Without a parent the anchors span nothing, so sizeDelta becomes the full size. In a parent
    // 800 wide with anchors 0 and 1, asking for 700 gives -100.
    const float parentSize = [&] {
        GameObject* parent = gameObject().transform().parent();
        return parent ? ComputeFrame(*parent).rect.size()[i] : 0.0f;
    }();
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

Rect RectTransform::rect() const {
    return frame().rect;
}

ElementFrame RectTransform::frame() const {
    return ComputeFrame(gameObject());
}

Rect RectTransform::screenRect() const {
    const ElementFrame f = frame();
    return TransformBounds(f.toScreen, f.rect);
}

const Canvas* RectTransform::canvas() const {
    return frame().canvas;
}

void RectTransform::VisitFields(FieldVisitor& fields) {
    fields.Field("anchorMin", anchorMin);
    fields.Field("anchorMax", anchorMax);
    fields.Field("pivot", pivot);
    fields.Field("anchoredPosition", anchoredPosition);
    fields.Field("sizeDelta", sizeDelta);
}

namespace {
// The rotation about Z of a transform, from where it turns the X axis.
float RotationZ(const Transform& transform) {
    const glm::vec3 x = transform.localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}
}  // namespace

ElementFrame ChildFrame(const ElementFrame& parent, const GameObject& child) {
    // These defaults make an object without RectTransform fill its parent, with its pivot at the
    // centre.
    glm::vec2 size = parent.rect.size();
    glm::vec2 pivot(0.5f);
    glm::vec2 pivotPosition = parent.rect.center();
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        const glm::vec2 anchorLow = parent.rect.min() + rt->anchorMin * parent.rect.size();
        const glm::vec2 anchorHigh = parent.rect.min() + rt->anchorMax * parent.rect.size();
        size = anchorHigh - anchorLow + rt->sizeDelta;
        pivot = rt->pivot;
        pivotPosition = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
    }
    const Transform& t = child.transform();
    // Applied right to left: scale, rotate, then move. The local origin is the pivot, so scaling
    // and turning leave that point in place.
    const Transform2D local = Translation2D(pivotPosition + glm::vec2(t.localPosition)) *
                              Rotation2D(RotationZ(t)) * Scaling2D(glm::vec2(t.localScale));
    ElementFrame frame;
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    frame.toScreen = parent.toScreen * local;
    frame.canvas = parent.canvas;
    return frame;
}

ElementFrame ComputeFrame(const GameObject& object) {
    // A root canvas ends the climb; a nested canvas is laid out like any other element.
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->RootFrame();
    const GameObject* parent = object.transform().parent();
    if (!parent) return ChildFrame(ElementFrame{}, object);
    return ChildFrame(ComputeFrame(*parent), object);
}

}  // namespace engine::ui
