/*
 * Builds simple meshes from flat faces. FlatBuilder cleans up each polygon, derives one normal and
 * appends separate vertices with a fan of triangles. Lathe turns a profile around Y and feeds the
 * resulting faces to it, which yields the sphere, capsule and cylinder, while the box, plane and
 * quad supply their corners directly. Corner order decides which way a face looks, so every maker
 * has to keep it counter-clockwise from the visible side.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Collects flat faces. Corners are given counter-clockwise as seen from the
// side the face shows; the face normal follows from them.
class FlatBuilder {
public:
    // Needs one uv for each corner. Faces should be convex, because they are split into a fan from
    // the first corner.
    void Face(std::initializer_list<glm::vec3> corners, std::initializer_list<glm::vec2> uvs) {
        // Corners on the axis of a lathe repeat; a face keeps each corner once.
        std::vector<glm::vec3> p;
        std::vector<glm::vec2> uv;
        const glm::vec2* cornerUv = uvs.begin();
        for (const glm::vec3& corner : corners) {
            if (p.empty() || glm::length(corner - p.back()) > 1e-7f) {
                p.push_back(corner);
                uv.push_back(*cornerUv);
            }
            // Advances for skipped corners too, so that each kept corner stays paired with its own
            // uv.
            ++cornerUv;
        }
        // The loop compares neighbours only, so the last corner is checked against the first here.
        // A capsule without a straight part needs this: its two equal equator rings shrink to two
        // corners, and the face is dropped below.
        if (p.size() > 1 && glm::length(p.back() - p.front()) <= 1e-7f) {
            p.pop_back();
            uv.pop_back();
        }
        if (p.size() < 3) return;

        glm::vec3 sum(0.0f);  // twice the area along the normal
        // The later edge comes first in the cross product because the space is left-handed. For
        // the corners of MakeQuad this gives -Z, the side they show.
        for (size_t i = 1; i + 1 < p.size(); ++i) sum += glm::cross(p[i + 1] - p[0], p[i] - p[0]);
        const float length = glm::length(sum);
        // Corners on one line have no area and no direction to normalize, so the face is left out.
        if (length < 1e-12f) return;
        const glm::vec3 normal = sum / length;

        const auto first = static_cast<uint32_t>(vertices_.size());
        for (size_t i = 0; i < p.size(); ++i) vertices_.push_back({p[i], normal, uv[i]});
        // Four corners starting at vertex 8 give the triangles 8, 9, 10 and 8, 10, 11.
        for (uint32_t i = 1; i + 1 < p.size(); ++i) {
            indices_.insert(indices_.end(), {first, first + i, first + i + 1});
        }
    }

    std::shared_ptr<Mesh> Build(std::string name) {
        // The vectors are moved into the mesh, so a builder serves for one Build.
        return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_), std::move(name));
    }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// Surface of revolution around Y of a profile given from bottom to top as
// (distance from the axis, height) pairs.
std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments, std::string name) {
    segments = std::max(segments, 3);
    std::vector<float> along(profile.size(), 0.0f);  // arc length, for v
    for (size_t i = 1; i < profile.size(); ++i) {
        along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    }
    // A profile without length uses 1 here, so the v coordinate never divides by zero.
    const float total = along.empty() || along.back() <= 0.0f ? 1.0f : along.back();

    FlatBuilder builder;
    const auto point = [&](size_t ring, int segment) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / segments;
        const glm::vec2 p = profile[ring];
        return glm::vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
    };
    // The last column is asked for with segment equal to segments, so u reaches 1 at the seam
    // instead of falling back to 0. The v coordinate runs from 1 at the bottom to 0 at the top.
    const auto uv = [&](size_t ring, int segment) {
        return glm::vec2(static_cast<float>(segment) / segments, 1.0f - along[ring] / total);
    };
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            // Seen from outside, a growing angle runs to the right, so this order is
            // counter-clockwise only while the profile goes from bottom to top. A reversed profile
            // would turn the faces inward.
            builder.Face({point(ring, segment), point(ring, segment + 1),
                          point(ring + 1, segment + 1), point(ring + 1, segment)},
                         {uv(ring, segment), uv(ring, segment + 1), uv(ring + 1, segment + 1),
                          uv(ring + 1, segment)});
        }
    }
    return builder.Build(std::move(name));
}

// Points of a quarter circle of `radius` around (0, centerY), from the pole
// towards the equator, `rings` steps; `down` picks the lower cap.
void AppendCap(std::vector<glm::vec2>& profile, float radius, float centerY, int rings, bool down) {
    for (int i = 0; i <= rings; ++i) {
        // The upper cap is walked from equator to pole so that the whole profile keeps rising.
        // With 3 rings the lower cap uses 0, 30, 60 and 90 degrees; the upper one uses them in
        // reverse.
        const int step = down ? i : rings - i;
        const float angle = 0.5f * std::numbers::pi_v<float> * static_cast<float>(step) / rings;
        const float sign = down ? -1.0f : 1.0f;
        profile.emplace_back(radius * std::sin(angle), centerY + sign * radius * std::cos(angle));
    }
}

}  // namespace

std::shared_ptr<Mesh> MakeBox(glm::vec3 size) {
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 normals[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    FlatBuilder builder;
    for (const glm::vec3& n : normals) {
        // Seen from outside, "up" is +Y on the sides and +Z on top and bottom.
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(up, -n);  // left-handed: right = up x forward
        // The product with a unit normal keeps just one component of the half size. For size (2,
        // 4, 6) and normal +X, the centre is (1, 0, 0), u is (0, 0, 3) and v is (0, 2, 0).
        const glm::vec3 c = n * half;
        const glm::vec3 u = right * half;
        const glm::vec3 v = up * half;
        builder.Face({c - u - v, c + u - v, c + u + v, c - u + v},
                     {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    }
    return builder.Build("Box");
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Rings are spaced evenly by angle, starting at the bottom pole. In float the sine at the
        // top pole is not exactly 0, but at the default radius the tolerance in Face still merges
        // those corners.
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / rings;
        profile.emplace_back(radius * std::sin(angle), -radius * std::cos(angle));
    }
    return Lathe(profile, segments, "Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(capRings, 1);
    // The height includes both caps: height 2 and radius 0.5 leave a straight part of 1, with cap
    // centres at -0.5 and 0.5. A height below twice the radius gives a plain sphere.
    const float straight = std::max(height - 2.0f * radius, 0.0f);
    std::vector<glm::vec2> profile;
    AppendCap(profile, radius, -0.5f * straight, capRings, true);
    AppendCap(profile, radius, 0.5f * straight, capRings, false);
    return Lathe(profile, segments, "Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
    const float half = 0.5f * height;
    // Starting and ending on the axis closes the cylinder; the lid faces collapse to triangles in
    // Face.
    return Lathe({{0.0f, -half}, {radius, -half}, {radius, half}, {0.0f, half}}, segments,
                 "Cylinder");
}

std::shared_ptr<Mesh> MakePlane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    FlatBuilder builder;
    const auto corner = [&](int x, int z) {
        const float fx = static_cast<float>(x) / subdivisions;
        const float fz = static_cast<float>(z) / subdivisions;
        // The v coordinate is flipped so that the top of the texture lies towards +Z.
        return std::pair{glm::vec3((fx - 0.5f) * width, 0.0f, (fz - 0.5f) * depth),
                         glm::vec2(fx, 1.0f - fz)};
    };
    for (int z = 0; z < subdivisions; ++z) {
        for (int x = 0; x < subdivisions; ++x) {
            // Seen from above with +Z up the screen, +X is to the right.
            const auto [p0, t0] = corner(x, z);
            const auto [p1, t1] = corner(x + 1, z);
            const auto [p2, t2] = corner(x + 1, z + 1);
            const auto [p3, t3] = corner(x, z + 1);
            builder.Face({p0, p1, p2, p3}, {t0, t1, t2, t3});
        }
    }
    return builder.Build("Plane");
}

std::shared_ptr<Mesh> MakeQuad(float width, float height) {
    const float w = 0.5f * width;
    const float h = 0.5f * height;
    FlatBuilder builder;
    builder.Face({{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}},
                 {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    return builder.Build("Quad");
}

}  // namespace engine
