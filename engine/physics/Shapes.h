#pragma once
// Shapes and poses of the physics world. Units: metres, radians in quaternions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

/// Where something sits: a position and a rotation (no scale; scale is baked into shapes).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ShapeType : unsigned char { Box, Sphere, Capsule };

/// A convex shape centred on its pose. Capsules lie along their local Y axis.
struct Shape {
    ShapeType type = ShapeType::Box;
    /// Box: half the size along each local axis, metres (a 1 m cube has 0.5).
    glm::vec3 halfExtents{0.5f};
    /// Sphere and capsule: radius, metres.
    float radius = 0.5f;
    /// Capsule: half the length of the inner segment, metres (0 makes it a sphere).
    float halfHeight = 0.5f;

    static Shape Box(const glm::vec3& halfExtents) {
        Shape shape;
        shape.type = ShapeType::Box;
        shape.halfExtents = halfExtents;
        return shape;
    }
    static Shape Sphere(float radius) {
        Shape shape;
        shape.type = ShapeType::Sphere;
        shape.radius = radius;
        return shape;
    }
    /// `height` is the full length tip to tip (at least 2 × radius; shorter is a sphere).
    static Shape Capsule(float radius, float height) {
        Shape shape;
        shape.type = ShapeType::Capsule;
        shape.radius = radius;
        shape.halfHeight = glm::max(0.0f, 0.5f * height - radius);
        return shape;
    }
};

}  // namespace engine::physics
