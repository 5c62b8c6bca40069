#pragma once
// Rectangles and 2D affine transforms of the UI.
//
// Two spaces meet here:
//  - local (rectangle) space: reference units (1920 x 1080 reference screen),
//    +X right, +Y UP, origin at the element's pivot. A rectangle's (x, y) is its
//    bottom-left corner.
//  - screen space: framebuffer pixels, origin at the top-left corner, +Y DOWN,
//    exactly as the platform reports touches and the renderer draws. A
//    rectangle's (x, y) is its top-left corner.
#include <glm/glm.hpp>

#include "engine/draw2d/Transform2D.h"

namespace engine::ui {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
    /// The overlap (zero size when the rectangles do not meet).
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// 3x3 affine matrix (last row 0 0 1): out = m * (point, 1).
using Affine2D = engine::Transform2D;

Affine2D Translation2D(glm::vec2 offset);
/// Counter-clockwise in a +Y-up space.
Affine2D Rotation2D(float radians);
Affine2D Scaling2D(glm::vec2 scale);
glm::vec2 TransformPoint2D(const Affine2D& m, glm::vec2 point);
/// Moves without the translation part (directions and deltas).
glm::vec2 TransformVector2D(const Affine2D& m, glm::vec2 vector);
/// Axis-aligned bounds of a transformed rectangle.
Rect TransformBounds(const Affine2D& m, const Rect& rect);
/// False when the matrix cannot be inverted (an element scaled to zero).
bool InvertAffine2D(const Affine2D& m, Affine2D& inverse);

}  // namespace engine::ui
