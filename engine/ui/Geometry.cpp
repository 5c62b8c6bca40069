/*
 * Builds and applies the column-major 3x3 matrices that place UI elements, and computes overlaps
 * and bounds of rectangles. Points carry a third component of 1 and vectors one of 0, which
 * decides whether the translation column takes part.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Rect Rect::Intersect(const Rect& other) const {
    const glm::vec2 lo = glm::max(min(), other.min());
    const glm::vec2 hi = glm::min(max(), other.max());
    // Keeps the size from going negative: spans 0..10 and 20..30 give lo 20 and hi 10, so hi is
    // raised to 20 and the width is 0.
    return FromMinMax(lo, glm::max(lo, hi));
}

Affine2D Translation2D(glm::vec2 offset) {
    Affine2D m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

Affine2D Rotation2D(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Affine2D m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

Affine2D Scaling2D(glm::vec2 scale) {
    Affine2D m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    return m;
}

glm::vec2 TransformPoint2D(const Affine2D& m, glm::vec2 point) {
    return glm::vec2(m * glm::vec3(point, 1.0f));
}

glm::vec2 TransformVector2D(const Affine2D& m, glm::vec2 vector) {
    return glm::vec2(m * glm::vec3(vector, 0.0f));
}

Rect TransformBounds(const Affine2D& m, const Rect& rect) {
    // All four corners are needed, since after a rotation any of them can be the extreme one.
    const glm::vec2 corners[4] = {
        TransformPoint2D(m, rect.min()),
        TransformPoint2D(m, {rect.x + rect.width, rect.y}),
        TransformPoint2D(m, {rect.x, rect.y + rect.height}),
        TransformPoint2D(m, rect.max()),
    };
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::FromMinMax(lo, hi);
}

bool InvertAffine2D(const Affine2D& m, Affine2D& inverse) {
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // On failure the output matrix is left untouched.
    if (std::abs(det) < 1e-12f) return false;
    inverse = glm::inverse(m);
    return true;
}

}  // namespace engine::ui
