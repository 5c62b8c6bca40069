/*
 * Maps world ground positions and yaws into the minimap's square with plain functions that keep no
 * state.
 */
#include "engine/effects/MinimapView.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MinimapView::HalfExtentFor(float height, float fieldOfViewDegrees) {
    const float fov = std::clamp(fieldOfViewDegrees, 1.0f, 179.0f);
    return std::max(height, 0.0f) * std::tan(glm::radians(fov) * 0.5f);
}

glm::vec2 MinimapView::ToMinimap(const glm::vec3& world) const {
    if (halfExtent <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 offset(world.x - center.x, world.z - center.y);
    const float heading = glm::radians(headingDegrees);
    // At heading 90, up is (1, 0) and right is (0, -1), so a point 25 m along +X with halfExtent
    // 50 lands at (0, 0.5).
    const glm::vec2 up(std::sin(heading), std::cos(heading));
    const glm::vec2 right(up.y, -up.x);
    return glm::vec2(glm::dot(offset, right), glm::dot(offset, up)) / halfExtent;
}

float MinimapView::ScreenRotation(float yawDegrees) const {
    return glm::radians(yawDegrees - headingDegrees);
}

float YawOf(const glm::vec3& direction) {
    if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::vec2 ClampToSquare(glm::vec2 position, float limit) {
    const float reach = std::max(std::abs(position.x), std::abs(position.y));
    if (reach <= limit || reach == 0.0f) return position;
    // One factor for both axes keeps the direction: (2, 1) with limit 1 becomes (1, 0.5).
    return position * (limit / reach);
}

}  // namespace engine
