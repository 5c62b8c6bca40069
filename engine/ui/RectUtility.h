#pragma once
// Conversions between screen points and rectangles.
//
// Screen points are framebuffer pixels (origin top-left, +Y down); local points
// are in the rectangle's own space (reference units, +Y up, origin at its
// pivot). Because the two Y axes point opposite ways, a direction on screen
// turns upside down in local space: compute stick values and drags from local
// points (ScreenPointToLocalPointInRectangle), not from raw screen deltas.
//
// Canvases are screen-space. A canvas drawn through a camera at a plane that
// fills the view maps to the screen exactly like an overlay canvas, so these
// functions need no camera; world-space canvases are not supported.
#include <glm/glm.hpp>

#include "RectTransform.h"

namespace engine::ui {

/// The screen point in the rectangle's local space; false (and `localPoint`
/// unchanged) when the element is not under a canvas or is scaled to nothing.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        glm::vec2& localPoint);
/// True when the screen point lies inside the rectangle (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
/// A local point of the rectangle on screen; its pivot by default.
glm::vec2 LocalPointToScreenPoint(const RectTransform& rect,
                                  glm::vec2 localPoint = glm::vec2(0.0f));
/// The centre of the rectangle on screen (where a tap on it lands).
glm::vec2 RectangleCenterOnScreen(const RectTransform& rect);
/// A movement on screen as a movement in the parent's local units (for dragging an element).
glm::vec2 ScreenDeltaToParentDelta(const RectTransform& rect, glm::vec2 screenDelta);

}  // namespace engine::ui
