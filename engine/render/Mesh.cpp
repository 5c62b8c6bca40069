/*
 * Computes bounding boxes: a mesh's own from its vertices at construction, and the one enclosing a
 * box after a transform.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& transform) const {
    // Arvo: the new extents are the absolute matrix applied to the old extents.
    const glm::vec3 center = glm::vec3(transform * glm::vec4(this->center(), 1.0f));
    const glm::vec3 half = extents();
    glm::vec3 newHalf(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The matrix is indexed column first. A 90 degree turn about Y takes half extents (1,
            // 2, 3) to (3, 2, 1).
            newHalf[row] += std::abs(transform[column][row]) * half[column];
        }
    }
    return {center - newHalf, center + newHalf};
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string name)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), name_(std::move(name)) {
    if (vertices_.empty()) return;
    // Seeded from a real vertex, because starting at zero would pull the origin into the box;
    // without vertices the box stays zero.
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const MeshVertex& vertex : vertices_) {
        bounds_.min = glm::min(bounds_.min, vertex.position);
        bounds_.max = glm::max(bounds_.max, vertex.position);
    }
}

}  // namespace engine
