#pragma once
// What a pointer event tells its handlers, and what a raycast finds.
// Positions are screen pixels (origin top-left, +Y down).
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {

/// Pointer ids: touches use their finger id (0, 1, 2, ...); the mouse buttons
/// use these negative ids, so a finger never shares a pointer with the mouse.
inline constexpr int kMouseLeftPointerId = -1;
inline constexpr int kMouseRightPointerId = -2;
inline constexpr int kMouseMiddlePointerId = -3;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    Ref<GameObject> gameObject;    // the element whose graphic was hit
    Ref<GameObject> canvasObject;  // the object of its root canvas
    int sortOrder = 0;             // of the canvas
    int depth = 0;                 // drawing position in the canvas; higher = drawn later = on top
    glm::vec2 screenPosition{0.0f};

    bool valid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.0f};       // now
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 scrollDelta{0.0f};    // wheel steps this frame (+y = away from the user)

    Ref<GameObject> pointerEnter;     // element the pointer is over (the hit object)
    Ref<GameObject> pointerPress;     // element that took the press (a down or click handler)
    Ref<GameObject> rawPointerPress;  // element hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // element that takes drags of this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Elements with enter handled and exit not yet: the hit object and its ancestors.
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;  // pressed and not yet turned into a drag
    bool dragging = false;
    bool useDragThreshold = true;  // a handler of InitializePotentialDrag may clear it
    int clickCount = 0;            // 2 for a double tap (within 0.3 s)
    double clickTime = 0.0;        // real seconds of the last click
    /// Set by a handler that consumed the event (informative; delivery does not stop).
    bool used = false;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine::ui
