#pragma once
// Rays against single shapes, optionally fattened into a swept sphere.
#include <glm/glm.hpp>

#include "engine/physics/internal/Geometry.h"

namespace engine::physics::internal {

/// Where a ray from `origin` along the unit `direction` enters `shape` grown by
/// `inflate` metres (a sphere of that radius swept along the ray; boxes grow
/// square-cornered, a little early at corners). A ray that starts inside misses.
/// On a hit in [0, maxDistance], `distance` and the outward `normal` are set.
bool RayShape(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
              float maxDistance, float inflate, float& distance, glm::vec3& normal);

/// Whether the ray from `origin` along `direction` crosses the box within [0, maxDistance].
bool RayAabb(const Aabb& box, const glm::vec3& origin, const glm::vec3& inverseDirection,
             float maxDistance);

}  // namespace engine::physics::internal
