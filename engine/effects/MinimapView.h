#pragma once
// MinimapView: how the minimap maps the world, as plain math. The minimap
// looks straight down from `height` metres above its centre with a square view
// of `fieldOfView` degrees, so it shows the square of half side
// height × tan(fieldOfView / 2) around the centre. Minimap space: x to the
// right, y up, -1..1 from edge to edge (the whole minimap is 2 units wide);
// the heading (the world direction shown as up) is a yaw in degrees, 0 = +Z,
// 90 = +X (clockwise seen from above, as yaw turns in this world).
#include <glm/glm.hpp>

namespace engine {

struct MinimapView {
    glm::vec2 center{0.0f};       ///< world x, z under the middle of the minimap
    float headingDegrees = 0.0f;  ///< world yaw shown as up
    float halfExtent = 50.0f;     ///< metres from the middle to an edge

    /// Half the side of the ground square seen from `height` metres with a
    /// `fieldOfViewDegrees` view (clamped to 1..179 degrees).
    static float HalfExtentFor(float height, float fieldOfViewDegrees);

    /// Minimap position of a world point (its height is ignored).
    glm::vec2 ToMinimap(const glm::vec3& world) const;
    /// Screen rotation (radians, clockwise) of something facing world yaw `yawDegrees`.
    float ScreenRotation(float yawDegrees) const;
};

/// Yaw in degrees of a world direction (0 = +Z, 90 = +X); 0 for a vertical one.
float YawOf(const glm::vec3& direction);

/// Moves `position` onto the border of the square [-limit, limit]² when it lies
/// outside, along the line from the middle (a marker kept at the edge).
glm::vec2 ClampToSquare(glm::vec2 position, float limit);

}  // namespace engine
