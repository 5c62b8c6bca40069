#pragma once
// Mesh: immutable triangle geometry in object space (left-handed, +Y up, +Z
// forward), made with make_shared (the render device keeps its GPU copy while
// the mesh lives). A triangle is front-facing when its corners run counter-clockwise
// as seen by the viewer.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};            // object space, world units (metres)
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    glm::vec2 uv{0.0f};                  // texture coordinates, (0, 0) at the texture's top-left
};

/// Axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    /// The box around this box after `transform` (exact for affine transforms).
    Bounds Transformed(const glm::mat4& transform) const;
};

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    /// `indices` come in threes, each a triangle of `vertices`.
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string name = {});

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    const std::string& name() const { return name_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    std::string name_;
};

}  // namespace engine
