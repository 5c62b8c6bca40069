#pragma once
// Frustum: the six planes of a view-projection matrix (OpenGL clip space),
// for culling boxes.
#include <array>
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    /// False only when the box is certainly outside.
    bool Intersects(const Bounds& box) const;
    bool IntersectsSphere(glm::vec3 center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
