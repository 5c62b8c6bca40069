#pragma once
// Shapes placed in the world and the distance functions the tests are built on.
#include <glm/glm.hpp>

#include "engine/physics/Shapes.h"

namespace engine::physics::internal {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
               max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
    }
    Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
    Aabb Merged(const Aabb& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
};

/// A shape at its world pose. Spheres are capsules whose segment has no length,
/// so round shapes share one code path.
struct WorldShape {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    /// Columns: the shape's local X, Y and Z axes in the world.
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};   // box
    float radius = 0.0f;           // sphere, capsule
    glm::vec3 p0{0.0f}, p1{0.0f};  // segment of a round shape (p0 == p1 for a sphere)
    Aabb bounds;

    bool round() const { return type != ShapeType::Box; }
};

WorldShape MakeWorldShape(const Shape& shape, const Pose& pose);

/// Closest point to p on segment a-b; `t` receives its parameter 0..1.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                           float* t = nullptr);

/// Closest points c1 on segment p1-q1 and c2 on segment p2-q2.
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                           const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2);

/// Signed distance from p to a box (negative inside); `normal` receives the outward
/// direction of steepest ascent, `surface` the nearest point of the surface.
float BoxSignedDistance(const WorldShape& box, const glm::vec3& p, glm::vec3* normal = nullptr,
                        glm::vec3* surface = nullptr);

/// The parameter t (0..1) of segment a-b where the signed distance to the box is least.
float DeepestOnSegment(const WorldShape& box, const glm::vec3& a, const glm::vec3& b);

/// Radius of the largest sphere around the shape's centre that fits inside it.
float InnerRadius(const WorldShape& shape);

}  // namespace engine::physics::internal
