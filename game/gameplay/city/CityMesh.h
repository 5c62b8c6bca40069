#pragma once
// CityMesh: gathers flat-shaded pieces (quads, boxes, prisms, cones) into one
// mesh, so a whole block of the city is one draw. Every face has its own
// vertices and normal (the low-poly look); texture coordinates point into the
// CityAtlas (a swatch for flat colours, a band for window rows).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

class CityMesh {
public:
    /// A quad with corners in order around it and its outward normal (the
    /// winding is made to face it); uv per corner.
    void Quad(const glm::vec3 (&corners)[4], glm::vec3 outward, const glm::vec2 (&uv)[4]);
    /// A quad of one flat colour.
    void Quad(const glm::vec3 (&corners)[4], glm::vec3 outward, glm::vec2 swatch);
    /// An axis-aligned box of one colour; `bottom` adds its underside.
    void Box(glm::vec3 min, glm::vec3 max, glm::vec2 swatch, bool bottom = false);
    /// The same with a top of another colour.
    void Box(glm::vec3 min, glm::vec3 max, glm::vec2 sides, glm::vec2 top);
    /// A box turned by `yawDegrees` about +Y around its centre.
    void TurnedBox(glm::vec3 center, glm::vec3 size, float yawDegrees, glm::vec2 swatch);
    /// An upright prism of `sides` faces (a low-poly cylinder) with its top cap.
    void Prism(glm::vec3 base, float radius, float height, int sides, glm::vec2 swatch);
    /// An upright cone (or a cut cone with `topRadius` > 0) with a flat base.
    void Cone(glm::vec3 base, float radius, float height, int sides, glm::vec2 swatch,
              float topRadius = 0.0f);
    /// A flat disc (polygon) facing up at `center`.
    void Disc(glm::vec3 center, float radius, int sides, glm::vec2 swatch);

    bool empty() const { return indices_.empty(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    /// The mesh of everything added so far (null when empty).
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

private:
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 uv);

    std::vector<engine::MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};
