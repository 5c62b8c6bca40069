#pragma once
// RectTransform: an element's rectangle, laid out inside its parent's.
//
// Units are reference units (the canvas scaler turns them into pixels); +Y is
// up; anchors and pivot are fractions 0..1 of the parent's and the own
// rectangle, (0, 0) being the bottom-left corner.
//
//   anchor box     = parent rectangle at anchorMin .. anchorMax
//   size           = anchor box size + sizeDelta
//   pivot position = point `pivot` of the anchor box + anchoredPosition
//   offsetMin/Max  = own bottom-left / top-right corner relative to the anchor
//                    box's corners (a stretched form inset by 40 on both sides:
//                    offsetMin (40, 0), offsetMax (-40, 0))
//
// The GameObject's Transform stays meaningful on top of that, for animation:
//   localPosition (x, y) moves the element from its laid-out place, in the
//     parent's units; 0 at rest. A form that slides down 1100 units tweens
//     localPosition.y to -1100, and localPosition (0, 0, 0) puts it back.
//   localRotation turns it about its pivot (the rotation about Z; positive is
//     counter-clockwise) and localScale (x, y) scales it about its pivot.
//   Both apply to the children too.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/draw2d/Transform2D.h"

namespace engine::ui {

class Canvas;

/// Where an element is this frame.
struct ElementFrame {
    Rect rect;  // own rectangle, local (+Y up, origin at the pivot), reference units
    Transform2D toScreen{1.0f};      // local -> screen pixels (+Y down)
    const Canvas* canvas = nullptr;  // the root canvas; null when the element is under none
};

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)

    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    /// Moves the bottom-left corner, keeping the top-right one.
    void SetOffsetMin(glm::vec2 value);
    /// Moves the top-right corner, keeping the bottom-left one.
    void SetOffsetMax(glm::vec2 value);
    /// Makes the rectangle `size` long on `axis` under the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The own rectangle (local, origin at the pivot), from the parents down.
    Rect rect() const;
    /// Rectangle and local -> screen transform, from the parents down.
    ElementFrame frame() const;
    /// Axis-aligned bounds on screen, pixels (+Y down, (x, y) = top-left).
    Rect screenRect() const;
    /// The root canvas above (or on) this element, or nullptr.
    const Canvas* canvas() const;

    void VisitFields(FieldVisitor& fields) override;
};

/// The frame of any object: a root canvas gives the screen, an element is laid
/// out in its parent; an object without RectTransform fills its parent.
ElementFrame ComputeFrame(const GameObject& object);
/// The frame of `child`, given its parent's.
ElementFrame ChildFrame(const ElementFrame& parent, const GameObject& child);

}  // namespace engine::ui
