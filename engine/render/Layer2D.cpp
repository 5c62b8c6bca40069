/*
 * Clips screen rectangles against each other and builds the matrix that places local coordinates
 * on screen.
 */
#include "engine/render/Layer2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float bottom = std::min(y + height, other.y + other.height);
    // Spans 0..10 and 20..30 give right - left = -10, which is clamped to width 0.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

Transform2D MakeTransform2D(glm::vec2 position, float rotation, glm::vec2 scale, glm::vec2 pivot) {
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    // screen = position + R * S * (local - pivot)
    Transform2D m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    // Makes the pivot land on position: with position (100, 50), scale 2, no rotation and pivot
    // (10, 0), the translation is (80, 50).
    m[2] = glm::vec3(position - glm::vec2(m[0]) * pivot.x - glm::vec2(m[1]) * pivot.y, 1.0f);
    return m;
}

}  // namespace engine
