/*
 * Builds, applies and inverts 2D affine matrices. glm indexes by column, so m[0] and m[1] are
 * where the local axes land and m[2] is the translation. A third coordinate of 1 lets a point pick
 * up that translation, and 0 keeps a vector free of it.
 */
#include "engine/draw2d/Transform2D.h"

#include <cmath>

namespace engine {

Transform2D Translation2D(glm::vec2 offset) {
    Transform2D m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

Transform2D Rotation2D(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Transform2D m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

Transform2D Scaling2D(glm::vec2 scale) {
    Transform2D m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    return m;
}

Transform2D MakeTransform2D(glm::vec2 position, float rotation, glm::vec2 scale, glm::vec2 pivot) {
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    // out = position + R * S * (local - pivot)
    Transform2D m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    // Subtracting the transformed pivot makes the pivot land on position: with position (10, 10),
    // no rotation, scale 2 and pivot (1, 1) the column is (8, 8), and local (1, 1) maps to (10,
    // 10).
    m[2] = glm::vec3(position - glm::vec2(m[0]) * pivot.x - glm::vec2(m[1]) * pivot.y, 1.0f);
    return m;
}

glm::vec2 TransformPoint2D(const Transform2D& m, glm::vec2 point) {
    return glm::vec2(m * glm::vec3(point, 1.0f));
}

glm::vec2 TransformVector2D(const Transform2D& m, glm::vec2 vector) {
    return glm::vec2(m * glm::vec3(vector, 0.0f));
}

Rect TransformBounds(const Transform2D& m, const Rect& rect) {
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared.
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

bool InvertTransform2D(const Transform2D& m, Transform2D& inverse) {
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // On failure the caller's inverse is left untouched.
    if (std::abs(det) < 1e-12f) return false;
    inverse = glm::inverse(m);
    return true;
}

}  // namespace engine
