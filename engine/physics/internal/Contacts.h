#pragma once
// Narrow phase: do two shapes overlap, and where do they touch.
#include <glm/glm.hpp>

#include "engine/physics/internal/Geometry.h"

namespace engine::physics::internal {

struct ContactPoint {
    glm::vec3 point{0.0f};  // halfway between the two surfaces
    float depth = 0.0f;     // > 0 overlapping, < 0 apart (within the margin)
};

struct Manifold {
    static constexpr int kMaxPoints = 8;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from b towards a
    int count = 0;
    ContactPoint points[kMaxPoints];

    float MaxDepth() const;
};

/// Contact points of a against b when they are closer than `margin`; false otherwise.
bool Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out);

/// Whether the two shapes touch or intersect.
bool Overlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine::physics::internal
