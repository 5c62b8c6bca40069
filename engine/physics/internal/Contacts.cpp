/*
 * Tests pairs of placed shapes for contact and works out the normal, points and depths. Collide
 * routes a pair by round() to a round-round, round-box or box-box routine, each of which stores
 * its points through AddPoint. Box pairs first run the separating axis test, and the axis that
 * wins decides which corners or edges supply points. On false the Manifold is left untouched; on
 * true it has been reset and holds at least one point. Overlap gives only a yes or no and builds
 * no manifold.
 */
#include "engine/physics/internal/Contacts.h"

#include <algorithm>
#include <cmath>

namespace engine::physics::internal {

// An empty manifold gives -1e30, which reads as far apart, not as touching at depth zero.
float Manifold::MaxDepth() const {
    float deepest = -1e30f;
    for (int i = 0; i < count; ++i) deepest = std::max(deepest, points[i].depth);
    return deepest;
}

namespace {

// Keeps the deepest eight, since two boxes can offer up to sixteen corners. On equal depth the
// stored point stays.
void AddPoint(Manifold& out, const glm::vec3& point, float depth) {
    if (out.count < Manifold::kMaxPoints) {
        out.points[out.count++] = {point, depth};
        return;
    }
    // Full: replace the shallowest if this one is deeper.
    int shallowest = 0;
    for (int i = 1; i < out.count; ++i)
        if (out.points[i].depth < out.points[shallowest].depth) shallowest = i;
    if (depth > out.points[shallowest].depth) out.points[shallowest] = {point, depth};
}

// Used when the closest points coincide and give no direction. The centres decide instead, and +Y
// stands in if those coincide too, so the normal keeps unit length.
glm::vec3 FallbackNormal(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

bool CollideRoundRound(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    glm::vec3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    // delta runs from b to a, as the normal must. With both radii 1 and distance 1.5, separation
    // is -0.5 and depth 0.5; the surfaces lie 0.5 and 1.0 from cb along n, so the point lands at
    // 0.75.
    const glm::vec3 delta = ca - cb;
    const float distance = glm::length(delta);
    const float separation = distance - a.radius - b.radius;
    if (separation > margin) return false;
    const glm::vec3 n = distance > 1e-6f ? delta / distance : FallbackNormal(a.center, b.center);
    out.normal = n;
    out.count = 0;
    AddPoint(out, 0.5f * ((ca - n * a.radius) + (cb + n * b.radius)), -separation);
    return true;
}

/// Round shape a against box b; the normal points from the box towards a.
bool CollideRoundBox(const WorldShape& a, const WorldShape& box, float margin, Manifold& out) {
    struct Candidate {
        glm::vec3 center, normal, surface;
        float distance;
    };
    Candidate candidates[3];
    int count = 0;
    auto probe = [&](const glm::vec3& p) {
        Candidate c;
        c.center = p;
        c.distance = BoxSignedDistance(box, p, &c.normal, &c.surface);
        candidates[count++] = c;
    };
    probe(a.p0);
    const bool hasLength = glm::dot(a.p1 - a.p0, a.p1 - a.p0) > 1e-12f;
    if (hasLength) {
        // Probing both ends gives a capsule lying on a face two points. The inner probe catches a
        // middle that crosses a box edge; close to an end it would only repeat that end.
        probe(a.p1);
        const float t = DeepestOnSegment(box, a.p0, a.p1);
        if (t > 1e-3f && t < 1.0f - 1e-3f) probe(a.p0 + (a.p1 - a.p0) * t);
    }
    int deepest = 0;
    for (int i = 1; i < count; ++i)
        if (candidates[i].distance < candidates[deepest].distance) deepest = i;
    if (candidates[deepest].distance - a.radius > margin) return false;
    // A Manifold has one normal, so the deepest probe supplies it; each point is still placed with
    // its own probe's normal.
    out.normal = candidates[deepest].normal;
    out.count = 0;
    for (int i = 0; i < count; ++i) {
        const Candidate& c = candidates[i];
        const float separation = c.distance - a.radius;
        if (separation > margin) continue;
        AddPoint(out, 0.5f * ((c.center - c.normal * a.radius) + c.surface), -separation);
    }
    return true;
}

// Each low bit picks a side on one axis: index 5 (binary 101) is +X, -Y, +Z.
glm::vec3 BoxVertex(const WorldShape& box, int index) {
    const glm::vec3 signs((index & 1) ? 1.0f : -1.0f, (index & 2) ? 1.0f : -1.0f,
                          (index & 4) ? 1.0f : -1.0f);
    return box.center + box.axes * (signs * box.halfExtents);
}

// Half the length of the box's shadow on axis, which must be unit length. A cube of half-extent 1
// gives 1 along a face axis and about 1.41 along a face diagonal.
float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

struct SatResult {
    glm::vec3 normal{0.0f};
    float overlap = 1e30f;
    int axis = -1;  // 0..2 faces of a, 3..5 faces of b, 6..14 edge pairs
};

// Stops with true at the first gap wider than margin, leaving best partly filled, so best is
// meaningful only after false. It must start with its default huge overlap.
bool Separated(const WorldShape& a, const WorldShape& b, float margin, SatResult* best) {
    const glm::vec3 t = a.center - b.center;
    auto test = [&](glm::vec3 axis, int id) {
        const float length = glm::length(axis);
        if (length < 1e-5f) return true;  // parallel edges: covered by the face axes
        axis /= length;
        const float overlap =
            ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(glm::dot(t, axis));
        if (overlap < -margin) return false;
        if (best) {
            const bool isEdge = id >= 6;
            // Edge axes are tested after the faces and must win clearly: against a best overlap of
            // 0.5 an edge needs less than 0.474. This keeps rounding from choosing an edge where a
            // face fits equally well.
            const float threshold = isEdge ? best->overlap * 0.95f - 1e-3f : best->overlap;
            if (overlap < threshold) {
                best->overlap = overlap;
                best->normal = glm::dot(axis, t) >= 0.0f ? axis : -axis;
                best->axis = id;
            }
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], i)) return true;
    for (int i = 0; i < 3; ++i)
        if (!test(b.axes[i], 3 + i)) return true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]), 6 + i * 3 + j)) return true;
    return false;
}

/// The edge of `box` parallel to its axis `along` that reaches farthest along `direction`.
void SupportEdge(const WorldShape& box, int along, const glm::vec3& direction, glm::vec3& from,
                 glm::vec3& to) {
    glm::vec3 middle = box.center;
    for (int k = 0; k < 3; ++k) {
        if (k == along) continue;
        middle += box.axes[k] *
                  (box.halfExtents[k] * (glm::dot(box.axes[k], direction) >= 0.0f ? 1.0f : -1.0f));
    }
    const glm::vec3 half = box.axes[along] * box.halfExtents[along];
    from = middle - half;
    to = middle + half;
}

glm::vec3 SupportVertex(const WorldShape& box, const glm::vec3& direction) {
    glm::vec3 p = box.center;
    for (int k = 0; k < 3; ++k)
        p += box.axes[k] *
             (box.halfExtents[k] * (glm::dot(box.axes[k], direction) >= 0.0f ? 1.0f : -1.0f));
    return p;
}

bool CollideBoxBox(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    SatResult sat;
    if (Separated(a, b, margin, &sat)) return false;
    const glm::vec3 n = sat.normal;
    out.normal = n;
    out.count = 0;
    // n points from b to a, so maxB is b's side facing a and minA is a's side facing b. With maxB
    // at 1.0, a corner of a at 0.8 has depth 0.2 and its point goes to 0.9.
    const float maxB = glm::dot(b.center, n) + ProjectedRadius(b, n);
    const float minA = glm::dot(a.center, n) - ProjectedRadius(a, n);
    auto verticesOfA = [&] {
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 v = BoxVertex(a, i);
            const float depth = maxB - glm::dot(v, n);
            // Depth only measures against a plane; the box distance drops corners past that plane
            // but off to the side of b.
            if (depth >= -margin && BoxSignedDistance(b, v) <= margin)
                AddPoint(out, v + n * (0.5f * depth), depth);
        }
    };
    auto verticesOfB = [&] {
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 v = BoxVertex(b, i);
            const float depth = glm::dot(v, n) - minA;
            if (depth >= -margin && BoxSignedDistance(a, v) <= margin)
                AddPoint(out, v - n * (0.5f * depth), depth);
        }
    };
    // Corners of the box that does not own the separating face, else of the one that does
    // (a small box on a big one, whichever face was picked); both for an edge axis.
    if (sat.axis < 3) {
        verticesOfB();
        if (out.count == 0) verticesOfA();
    } else if (sat.axis < 6) {
        verticesOfA();
        if (out.count == 0) verticesOfB();
    } else {
        verticesOfA();
        verticesOfB();
    }
    if (out.count > 0) return true;
    // Edge against edge (or a crossing with no vertex inside): one point between the features.
    glm::vec3 pa, pb;
    if (sat.axis >= 6) {
        // Undoes the numbering 6 + i * 3 + j from Separated: axis 11 gives i = 1, j = 2.
        const int i = (sat.axis - 6) / 3, j = (sat.axis - 6) % 3;
        glm::vec3 a0, a1, b0, b1;
        SupportEdge(a, i, -n, a0, a1);
        SupportEdge(b, j, n, b0, b1);
        ClosestSegmentSegment(a0, a1, b0, b1, pa, pb);
    } else {
        pa = SupportVertex(a, -n);
        pb = SupportVertex(b, n);
    }
    AddPoint(out, 0.5f * (pa + pb), sat.overlap);
    return true;
}

}  // namespace

bool Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    if (a.round() && b.round()) return CollideRoundRound(a, b, margin, out);
    if (a.round()) return CollideRoundBox(a, b, margin, out);
    if (b.round()) {
        if (!CollideRoundBox(b, a, margin, out)) return false;
        // The pair was passed swapped, so the normal came back pointing from a to b. Points lie
        // midway between the surfaces and need no change.
        out.normal = -out.normal;
        return true;
    }
    return CollideBoxBox(a, b, margin, out);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    if (a.round() && b.round()) {
        glm::vec3 ca, cb;
        ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
        const float reach = a.radius + b.radius;
        return glm::dot(ca - cb, ca - cb) <= reach * reach;
    }
    if (a.round() != b.round()) {
        const WorldShape& round = a.round() ? a : b;
        const WorldShape& box = a.round() ? b : a;
        // The ends are tried first because the search costs dozens of distance evaluations. A
        // sphere has a single point, so it is settled here.
        if (BoxSignedDistance(box, round.p0) <= round.radius) return true;
        if (round.p0 == round.p1) return false;
        if (BoxSignedDistance(box, round.p1) <= round.radius) return true;
        const float t = DeepestOnSegment(box, round.p0, round.p1);
        return BoxSignedDistance(box, round.p0 + (round.p1 - round.p0) * t) <= round.radius;
    }
    // At margin 0 a zero overlap is not a gap, so boxes that just touch count.
    return !Separated(a, b, 0.0f, nullptr);
}

}  // namespace engine::physics::internal
