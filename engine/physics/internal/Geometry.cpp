/*
 * Places shapes in the world and measures distances between points, segments and boxes.
 * MakeWorldShape reduces a shape to either a box with axes or a segment with a radius, and adds an
 * enclosing Aabb. Box queries move points into the box's frame with the transpose of axes, which
 * is its inverse only while the columns are orthonormal, so the pose rotation has to be a unit
 * quaternion.
 */
#include "engine/physics/internal/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics::internal {

WorldShape MakeWorldShape(const Shape& shape, const Pose& pose) {
    WorldShape out;
    out.type = shape.type;
    out.center = pose.position;
    out.axes = glm::mat3_cast(pose.rotation);
    switch (shape.type) {
        case ShapeType::Box: {
            out.halfExtents = glm::abs(shape.halfExtents);
            // Absolute axes add up the farthest reach along each world axis. A cube of half-extent
            // 1 turned 45 degrees about Z reaches about 1.41 in X and Y, and 1 in Z.
            const glm::mat3 absAxes(glm::abs(out.axes[0]), glm::abs(out.axes[1]),
                                    glm::abs(out.axes[2]));
            const glm::vec3 reach = absAxes * out.halfExtents;
            out.bounds = {out.center - reach, out.center + reach};
            break;
        }
        case ShapeType::Sphere:
        case ShapeType::Capsule: {
            out.radius = std::abs(shape.radius);
            // halfHeight covers only the straight part: 1 with radius 0.5 makes a capsule 3 long.
            // A negative value collapses it to a sphere.
            const float half =
                shape.type == ShapeType::Capsule ? std::max(0.0f, shape.halfHeight) : 0.0f;
            const glm::vec3 along = out.axes[1] * half;
            out.p0 = out.center - along;
            out.p1 = out.center + along;
            const glm::vec3 r(out.radius);
            out.bounds = {glm::min(out.p0, out.p1) - r, glm::max(out.p0, out.p1) + r};
            break;
        }
    }
    return out;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float* t) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    float s = 0.0f;
    if (length2 > 1e-12f) s = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    if (t) *t = s;
    return a + ab * s;
}

void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                           const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    // Ericson, Real-Time Collision Detection, 5.1.9.
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no unique nearest pair, so s starts at 0 and t follows from
            // it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves c2, so s is solved again for that end. For (0,0)-(4,0) against
            // (3,3)-(2,2), s is 0 and t is 3 at first; t becomes 1 and s 0.5, giving (2,0) and
            // (2,2).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

namespace {

// Gives the distance of BoxSignedDistance for a point already in box space, without normal or
// surface, as the search evaluates it many times.
float LocalBoxDistance(const glm::vec3& q, const glm::vec3& half) {
    const glm::vec3 d = glm::abs(q) - half;
    const float outside = glm::length(glm::max(d, glm::vec3(0.0f)));
    const float inside = std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
    return outside + inside;
}

}  // namespace

float BoxSignedDistance(const WorldShape& box, const glm::vec3& p, glm::vec3* normal,
                        glm::vec3* surface) {
    const glm::vec3 q = glm::transpose(box.axes) * (p - box.center);
    const glm::vec3& h = box.halfExtents;
    const glm::vec3 d = glm::abs(q) - h;
    // A point exactly on the surface takes the inside branch, where the normal is a face axis;
    // here its zero offset would be the divisor.
    if (d.x > 0.0f || d.y > 0.0f || d.z > 0.0f) {
        const glm::vec3 clamped = glm::clamp(q, -h, h);
        const glm::vec3 offset = q - clamped;
        const float distance = glm::length(offset);
        if (normal) *normal = box.axes * (offset / distance);
        if (surface) *surface = box.center + box.axes * clamped;
        return distance;
    }
    // Inside: the nearest face is the one with the largest d.
    int axis = 0;
    if (d.y > d[axis]) axis = 1;
    if (d.z > d[axis]) axis = 2;
    // Zero counts as positive and ties keep the lower axis, so the centre of a cube reports +X.
    const float sign = q[axis] >= 0.0f ? 1.0f : -1.0f;
    if (normal) *normal = box.axes[axis] * sign;
    if (surface) {
        glm::vec3 onFace = q;
        onFace[axis] = h[axis] * sign;
        *surface = box.center + box.axes * onFace;
    }
    return d[axis];
}

float DeepestOnSegment(const WorldShape& box, const glm::vec3& a, const glm::vec3& b) {
    // The signed distance to a convex set is convex along a segment: golden-section search.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 la = toLocal * (a - box.center);
    const glm::vec3 lb = toLocal * (b - box.center);
    auto f = [&](float t) { return LocalBoxDistance(la + (lb - la) * t, box.halfExtents); };
    // This ratio lets one old probe be reused, so a step costs one evaluation. From probes 0.382
    // and 0.618, keeping the left part makes 0.382 the new x2 and 0.236 the new x1. After 24 steps
    // the range is about 0.00001 wide.
    constexpr float kRatio = 0.6180340f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 24; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = f(x2);
        }
    }
    const float t = 0.5f * (lo + hi);
    // The ends may be deeper than the interior guess when the minimum sits on them.
    const float fa = f(0.0f), fb = f(1.0f), ft = f(t);
    // Ties go to an end, the start first, which lets CollideRoundBox skip its inner probe.
    if (fa <= ft && fa <= fb) return 0.0f;
    if (fb <= ft) return 1.0f;
    return t;
}

float InnerRadius(const WorldShape& shape) {
    // A capsule's length adds nothing here, since its radius already limits the sphere.
    if (shape.round()) return shape.radius;
    return std::min(shape.halfExtents.x, std::min(shape.halfExtents.y, shape.halfExtents.z));
}

}  // namespace engine::physics::internal
