#pragma once
// 2D affine transforms: 3x3, last row 0 0 1; out = transform * (point, 1).
#include <glm/glm.hpp>

#include "engine/draw2d/Rect.h"

namespace engine {

using Transform2D = glm::mat3;

Transform2D Translation2D(glm::vec2 offset);
/// From +X towards +Y: counter-clockwise in a +Y-up space, clockwise on screen.
Transform2D Rotation2D(float radians);
Transform2D Scaling2D(glm::vec2 scale);
/// Translation to `position`, then rotation (radians, from +X towards +Y) and scale,
/// both about `pivot` given in local coordinates.
Transform2D MakeTransform2D(glm::vec2 position, float rotation = 0.0f,
                            glm::vec2 scale = glm::vec2(1.0f), glm::vec2 pivot = glm::vec2(0.0f));

glm::vec2 TransformPoint2D(const Transform2D& m, glm::vec2 point);
/// Moves without the translation part (directions and deltas).
glm::vec2 TransformVector2D(const Transform2D& m, glm::vec2 vector);
/// Axis-aligned bounds of a transformed rectangle.
Rect TransformBounds(const Transform2D& m, const Rect& rect);
/// False when the matrix cannot be inverted (an element scaled to zero).
bool InvertTransform2D(const Transform2D& m, Transform2D& inverse);

}  // namespace engine
