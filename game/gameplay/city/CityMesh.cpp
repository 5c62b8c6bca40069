/*
 * Turns simple solids into flat-shaded triangles gathered in one vertex list and one index list.
 * The box shapes are made of quads, while the round ones walk round a circle side by side and add
 * a quad or triangles for each step. Quad and Triangle are the two places that append, and they
 * pick the winding from the outward direction, so the shapes above them need not care about corner
 * order. Pieces pile up in the order of the calls until Build hands the lists to a mesh.
 */
#include "game/gameplay/city/CityMesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {

// Front faces run counter-clockwise as seen by the viewer; in our left-handed
// axes that makes (b - a) x (c - a) point away from the viewer.
bool FacesAway(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    // Only the sign matters, so the edges need no normalizing. A top face with a to b along +x and
    // a to c along +x+z has a cross product along -y; against an outward of +y that is negative,
    // so the order is kept.
    return glm::dot(glm::cross(b - a, c - a), outward) < 0.0f;
}

// Corners and normals of a turned box both go through here, which keeps them in step. At yaw 90,
// +X ends up at -Z.
glm::vec3 Turn(glm::vec3 v, float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    const float c = std::cos(r), s = std::sin(r);
    // Yaw 90 turns +Z toward +X.
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

// The outward direction may have any length but not zero, which cannot be normalized. Only the
// first three corners decide the winding, so the four must be flat, convex and in order around the
// edge.
void CityMesh::Quad(const glm::vec3 (&p)[4], glm::vec3 outward, const glm::vec2 (&uv)[4]) {
    const glm::vec3 normal = glm::normalize(outward);
    // Indices count from the start of the whole list, so the base must be read before the new
    // vertices go in.
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int k = 0; k < 4; ++k) vertices_.push_back({p[k], normal, uv[k]});
    if (FacesAway(p[0], p[1], p[2], normal)) {
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        // Swapping the last two indices of each triangle flips both and keeps the same diagonal, 0
        // to 2.
        indices_.insert(indices_.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

void CityMesh::Quad(const glm::vec3 (&p)[4], glm::vec3 outward, glm::vec2 swatch) {
    const glm::vec2 uv[4] = {swatch, swatch, swatch, swatch};
    Quad(p, outward, uv);
}

void CityMesh::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 uv) {
    const glm::vec3 normal = glm::normalize(outward);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({a, normal, uv});
    vertices_.push_back({b, normal, uv});
    vertices_.push_back({c, normal, uv});
    if (FacesAway(a, b, c, normal))
        indices_.insert(indices_.end(), {base, base + 1, base + 2});
    else
        indices_.insert(indices_.end(), {base, base + 2, base + 1});
}

void CityMesh::Box(glm::vec3 lo, glm::vec3 hi, glm::vec2 s, bool bottom) {
    // The fourth argument is a vec2, so this picks the overload with a separate top colour, not
    // this one again.
    Box(lo, hi, s, s);
    if (bottom)
        Quad({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}},
             {0, -1, 0}, s);
}

void CityMesh::Box(glm::vec3 lo, glm::vec3 hi, glm::vec2 s, glm::vec2 top) {
    Quad({{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}},
         {0, 1, 0}, top);
    Quad({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}},
         {0, 0, -1}, s);
    Quad({{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}},
         {0, 0, 1}, s);
    Quad({{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}},
         {-1, 0, 0}, s);
    Quad({{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}},
         {1, 0, 0}, s);
}

// Corners are turned as offsets from the centre and then moved, so the box spins in place. Five
// faces are made; the underside is left out.
void CityMesh::TurnedBox(glm::vec3 center, glm::vec3 size, float yaw, glm::vec2 s) {
    const glm::vec3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) { return center + Turn({x, y, z}, yaw); };
    Quad({at(-h.x, h.y, -h.z), at(h.x, h.y, -h.z), at(h.x, h.y, h.z), at(-h.x, h.y, h.z)},
         {0, 1, 0}, s);
    Quad({at(-h.x, -h.y, -h.z), at(h.x, -h.y, -h.z), at(h.x, h.y, -h.z), at(-h.x, h.y, -h.z)},
         Turn({0, 0, -1}, yaw), s);
    Quad({at(-h.x, -h.y, h.z), at(h.x, -h.y, h.z), at(h.x, h.y, h.z), at(-h.x, h.y, h.z)},
         Turn({0, 0, 1}, yaw), s);
    Quad({at(-h.x, -h.y, -h.z), at(-h.x, -h.y, h.z), at(-h.x, h.y, h.z), at(-h.x, h.y, -h.z)},
         Turn({-1, 0, 0}, yaw), s);
    Quad({at(h.x, -h.y, -h.z), at(h.x, -h.y, h.z), at(h.x, h.y, h.z), at(h.x, h.y, -h.z)},
         Turn({1, 0, 0}, yaw), s);
}

// Needs at least three sides and a height other than zero: with two sides the directions d0 and d1
// cancel out and the face has no normal. The underside stays open.
void CityMesh::Cone(glm::vec3 base, float radius, float height, int sides, glm::vec2 s,
                    float topRadius) {
    const glm::vec3 tip = base + glm::vec3(0, height, 0);
    for (int k = 0; k < sides; ++k) {
        const float a0 = glm::two_pi<float>() * k / sides;
        const float a1 = glm::two_pi<float>() * (k + 1) / sides;
        const glm::vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const glm::vec3 p0 = base + d0 * radius, p1 = base + d1 * radius;
        const glm::vec3 mid = glm::normalize(d0 + d1);
        // The normal leans up by the drop in radius per metre of height. Radius 1 closing to 0
        // over a height of 2 gives 0.5; equal radii give 0, an upright wall.
        const float slope = (radius - topRadius) / height;
        const glm::vec3 outward = glm::normalize(mid + glm::vec3(0, slope, 0));
        if (topRadius > 0.0f) {
            Quad({p0, p1, tip + d1 * topRadius, tip + d0 * topRadius}, outward, s);
            // Each side brings its own slice of the cap, so the slices close the top once the loop
            // is done.
            Triangle(tip, tip + d0 * topRadius, tip + d1 * topRadius, {0, 1, 0}, s);
        } else {
            Triangle(p0, p1, tip, outward, s);
        }
    }
}

void CityMesh::Prism(glm::vec3 base, float radius, float height, int sides, glm::vec2 s) {
    Cone(base, radius, height, sides, s, radius);
}

void CityMesh::Disc(glm::vec3 center, float radius, int sides, glm::vec2 s) {
    for (int k = 0; k < sides; ++k) {
        const float a0 = glm::two_pi<float>() * k / sides;
        const float a1 = glm::two_pi<float>() * (k + 1) / sides;
        Triangle(center, center + glm::vec3(std::sin(a0), 0, std::cos(a0)) * radius,
                 center + glm::vec3(std::sin(a1), 0, std::cos(a1)) * radius, {0, 1, 0}, s);
    }
}

std::shared_ptr<engine::Mesh> CityMesh::Build(std::string name) const {
    // An empty builder gives null, so callers must test the result. Otherwise the lists stay as
    // they are, and more pieces can be added before another Build.
    if (indices_.empty()) return nullptr;
    return std::make_shared<engine::Mesh>(vertices_, indices_, std::move(name));
}
