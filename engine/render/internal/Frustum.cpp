/*
 * Extracts the clip planes of a view-projection matrix and tests boxes and spheres against them.
 * Both tests reject a volume once it lies wholly behind one plane, so a volume outside near a
 * frustum corner may still pass.
 */
#include "engine/render/internal/Frustum.h"

namespace engine {

// glm indexes by column first, so each row is gathered across the columns. The clip condition x >=
// -w becomes dot(row3 + row0, p) >= 0, and the others follow the same pattern.
Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        // Unit normals make plane distances true lengths, which IntersectsSphere() needs to
        // compare them with a radius.
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const glm::vec4& plane : planes_) {
        // The box corner furthest along the plane's normal.
        const glm::vec3 corner(plane.x >= 0.0f ? box.max.x : box.min.x,
                               plane.y >= 0.0f ? box.max.y : box.min.y,
                               plane.z >= 0.0f ? box.max.z : box.min.z);
        // If even this corner is behind the plane, the whole box is.
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::IntersectsSphere(glm::vec3 center, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
