#pragma once
// ScrollRect: a viewport showing part of a larger content rectangle, moved by
// dragging or the mouse wheel and kept inside its bounds. Put a Mask on the
// viewport so the content is clipped to it.
//
// verticalNormalizedPosition: 1 shows the top of the content, 0 the bottom;
// horizontalNormalizedPosition: 0 the left edge, 1 the right one.
#include <glm/glm.hpp>

#include "EventHandlers.h"
#include "LayoutHooks.h"
#include "RectTransform.h"
#include "UiEvent.h"
#include "engine/core/Component.h"

namespace engine::ui {

class ScrollRect final : public Component,
                         public LayoutHooks,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the own rectangle when unset
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60.0f;  // reference units per wheel step
    /// Raised with the normalised position whenever the content moves.
    Event<glm::vec2> onValueChanged;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& fields) override;
    std::string OnLayoutBound(UiSystem& ui) override;

private:
    struct Bounds {
        Rect content;  // in the viewport's local space
        Rect view;
    };
    bool ComputeBounds(Bounds& bounds) const;
    /// Moves the content by `delta` in the viewport's local units, then keeps it inside.
    void MoveContent(glm::vec2 delta);
    void Shift(glm::vec2 delta);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    RectTransform* viewRect() const;

    bool dragging_ = false;
};

}  // namespace engine::ui
