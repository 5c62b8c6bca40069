/*
 * Finds where a ray first enters a shape, working in distances along a unit direction. RayShape
 * sends round shapes to RayRound, which tests a cylinder side and then its end spheres through
 * RaySphere, and the others to RayBox, then applies the distance limit. RayAabb is a separate
 * yes-or-no test that, unlike RayShape, accepts a ray starting inside.
 */
#include "engine/physics/internal/Raycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics::internal {

namespace {

// Solves t² + 2bt + c = 0 for the nearer root, which relies on a unit direction. From 3 m before
// the centre with radius 1: c = 8, b = -3, h = 1, so t = 2. On a miss t is left alone, which
// RayRound relies on.
bool RaySphere(const glm::vec3& center, float radius, const glm::vec3& origin,
               const glm::vec3& direction, float& t) {
    const glm::vec3 oc = origin - center;
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    const float b = glm::dot(oc, direction);
    if (b >= 0.0f) return false;  // heading away
    const float h = b * b - c;
    if (h < 0.0f) return false;
    t = -b - std::sqrt(h);
    return true;
}

bool RayRound(const WorldShape& shape, float radius, const glm::vec3& origin,
              const glm::vec3& direction, float& t, glm::vec3& normal) {
    const glm::vec3 a = shape.p0, b = shape.p1;
    const glm::vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    {
        const glm::vec3 nearest = ClosestOnSegment(origin, a, b);
        const glm::vec3 offset = origin - nearest;
        if (glm::dot(offset, offset) <= radius * radius) return false;  // starts inside
    }
    bool hit = false;
    // A segment of almost no length is a plain sphere and has no side to test.
    if (baba > 1e-12f) {
        // Side of the infinite cylinder, kept where it lies between the two caps.
        const glm::vec3 oa = origin - a;
        const float bard = glm::dot(ba, direction);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(direction, oa);
        const float oaoa = glm::dot(oa, oa);
        // Nears zero when the ray runs along the axis; the side is then skipped and only the caps
        // can be hit.
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
        const float h = qb * qb - qa * qc;
        if (qa > 1e-9f && h >= 0.0f) {
            const float side = (-qb - std::sqrt(h)) / qa;
            // Position along the axis scaled by its length, so 0 is at a and baba is at b.
            const float y = baoa + side * bard;
            if (side >= 0.0f && y > 0.0f && y < baba) {
                t = side;
                hit = true;
            }
        }
    }
    if (!hit) {
        // Both start at the largest float, so a missed cap cannot win the minimum below.
        float capA = std::numeric_limits<float>::max(), capB = capA;
        const bool hitA = RaySphere(a, radius, origin, direction, capA);
        const bool hitB = baba > 1e-12f && RaySphere(b, radius, origin, direction, capB);
        if (!hitA && !hitB) return false;
        t = std::min(capA, capB);
    }
    const glm::vec3 point = origin + direction * t;
    // The nearest axis point gives the outward direction for side and caps alike.
    normal = glm::normalize(point - ClosestOnSegment(point, a, b));
    return true;
}

bool RayBox(const WorldShape& box, float inflate, const glm::vec3& origin,
            const glm::vec3& direction, float& t, glm::vec3& normal) {
    // The axes are orthonormal, so the transpose is the inverse rotation, and the box becomes
    // axis-aligned around zero.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 o = toLocal * (origin - box.center);
    const glm::vec3 d = toLocal * direction;
    const glm::vec3 h = box.halfExtents + glm::vec3(inflate);
    if (std::abs(o.x) < h.x && std::abs(o.y) < h.y && std::abs(o.z) < h.z)
        return false;  // starts inside
    float enter = -std::numeric_limits<float>::max(), exit = std::numeric_limits<float>::max();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either stays between them, setting no limit, or
        // misses.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        // The last slab entered decides the face that is hit. With h = 1 on every axis, o = (-3,
        // 0.5, 0) and d = (1, 0, 0), x gives 2 to 4, so t = 2 and the local normal is (-1, 0, 0).
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        exit = std::min(exit, t1);
    }
    // Rejects a ray that enters no slab, leaves one before entering another, or has the entry
    // behind its origin.
    if (enterAxis < 0 || enter > exit || enter < 0.0f) return false;
    t = enter;
    glm::vec3 local(0.0f);
    local[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    normal = box.axes * local;
    return true;
}

}  // namespace

bool RayShape(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
              float maxDistance, float inflate, float& distance, glm::vec3& normal) {
    float t = 0.0f;
    glm::vec3 n(0.0f);
    const bool hit = shape.round()
                         ? RayRound(shape, shape.radius + inflate, origin, direction, t, n)
                         : RayBox(shape, inflate, origin, direction, t, n);
    // The outputs are written only past this check, so a miss leaves the caller's values alone.
    if (!hit || t < 0.0f || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

bool RayAabb(const Aabb& box, const glm::vec3& origin, const glm::vec3& inverseDirection,
             float maxDistance) {
    // Starting at 0 rather than minus infinity makes an origin inside the box count as crossing.
    float enter = 0.0f, exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A zero direction component has an infinite inverse: between the planes the slab spans
        // everything, outside them both values share a sign and empty the range.
        float t0 = (box.min[i] - origin[i]) * inverseDirection[i];
        float t1 = (box.max[i] - origin[i]) * inverseDirection[i];
        if (std::isnan(t0) || std::isnan(t1)) continue;  // parallel and on the slab's plane
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace engine::physics::internal
