// Ray queries and debug outlines of physics::World.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/Raycast.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine::physics {

namespace {

// Rays are walked through the grid for at most this many metres.
constexpr float kLongestRay = 10000.0f;
constexpr int kCircleSegments = 16;

// Draws the arc as 16 chords in the plane of u and v, which must be perpendicular unit vectors for
// it to come out round. Angle 0 lies along u and a quarter turn along v; the default range ends
// where it began, so the circle closes.
void AddCircle(std::vector<DebugLine>& out, const glm::vec3& center, const glm::vec3& u,
               const glm::vec3& v, float radius, DebugKind kind, float fromAngle = 0.0f,
               float toAngle = 6.2831853f) {
    const float step = (toAngle - fromAngle) / float(kCircleSegments);
    glm::vec3 previous = center + radius * (std::cos(fromAngle) * u + std::sin(fromAngle) * v);
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float angle = fromAngle + step * float(i);
        const glm::vec3 next = center + radius * (std::cos(angle) * u + std::sin(angle) * v);
        out.push_back({previous, next, kind});
        previous = next;
    }
}

void AddShape(std::vector<DebugLine>& out, const internal::WorldShape& shape, DebugKind kind) {
    const glm::vec3 x = shape.axes[0], y = shape.axes[1], z = shape.axes[2];
    if (shape.type == ShapeType::Box) {
        // The low three bits of i pick the sign on x, y and z: corner 5 (binary 101) is +x, -y,
        // +z.
        auto corner = [&](int i) {
            const glm::vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                              (i & 4) ? 1.0f : -1.0f);
            return shape.center + shape.axes * (s * shape.halfExtents);
        };
        // Box edges join corners that differ in a single bit. Starting from the corner where that
        // bit is clear gives 8 * 3 / 2 = 12 lines with no edge drawn twice.
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) out.push_back({corner(i), corner(i | bit), kind});
        return;
    }
    const float r = shape.radius;
    if (shape.type == ShapeType::Sphere) {
        AddCircle(out, shape.center, x, y, r, kind);
        AddCircle(out, shape.center, y, z, r, kind);
        AddCircle(out, shape.center, z, x, r, kind);
        return;
    }
    constexpr float kPi = 3.14159265f;
    AddCircle(out, shape.p0, x, z, r, kind);
    AddCircle(out, shape.p1, x, z, r, kind);
    for (const glm::vec3& side : {x, -x, z, -z})
        out.push_back({shape.p0 + side * r, shape.p1 + side * r, kind});
    // These half turns pass through +y at p1, and the two below pass through -y at p0, so the caps
    // bulge outwards only while p1 is the end on the shape's +y side.
    AddCircle(out, shape.p1, x, y, r, kind, 0.0f, kPi);
    AddCircle(out, shape.p1, z, y, r, kind, 0.0f, kPi);
    AddCircle(out, shape.p0, x, y, r, kind, kPi, 2.0f * kPi);
    AddCircle(out, shape.p0, z, y, r, kind, kPi, 2.0f * kPi);
}

}  // namespace

void WorldImpl::RayCandidates(const glm::vec3& origin, const glm::vec3& direction, float length,
                              std::vector<uint32_t>& out) const {
    // An infinite length becomes 10000 here, which keeps the grid walk finite.
    const float walked = std::min(length, kLongestRay);
    staticGrid_.QueryRay(origin, direction, walked, out);
    dynamicGrid_.QueryRay(origin, direction, walked, out);
}

// Filters from cheap to costly and writes hit only on success, so a caller can keep its best hit
// so far in another variable. The direction must have unit length for hit.distance to be in
// metres.
bool WorldImpl::RayTest(uint32_t index, const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                        RaycastHit& hit) const {
    const ColliderRecord& c = colliders_[index];
    if (!c.alive || !c.desc.enabled) return false;
    // The range check comes before the shift because shifting a 32-bit mask by 32 or more, or by a
    // negative count, is undefined.
    if (c.desc.layer < 0 || c.desc.layer > 31 || !((layerMask >> c.desc.layer) & 1u)) return false;
    if (c.desc.isTrigger && triggers == QueryTriggers::Ignore) return false;
    const glm::vec3 inverse(1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z);
    // The box test is capped like the grid walk, while the exact test below gets the caller's own
    // maxDistance.
    if (!internal::RayAabb(c.shape.bounds, origin, inverse, std::min(maxDistance, kLongestRay)))
        return false;
    float distance;
    glm::vec3 normal;
    if (!internal::RayShape(c.shape, origin, direction, maxDistance, 0.0f, distance, normal))
        return false;
    hit.point = origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = IdOf(index);
    hit.userData = c.desc.userData;
    return true;
}

void WorldImpl::AppendDebugLines(std::vector<DebugLine>& out) const {
    for (uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderRecord& c = colliders_[i];
        if (!c.alive) continue;
        const uint32_t body = BodyOf(i);
        // The first match wins, so a disabled trigger shows as Disabled and a mover that carries a
        // body as Mover.
        DebugKind kind = DebugKind::Static;
        if (!c.desc.enabled)
            kind = DebugKind::Disabled;
        else if (c.isMover)
            kind = DebugKind::Mover;
        else if (c.desc.isTrigger)
            kind = DebugKind::Trigger;
        else if (body != kNone)
            kind = bodies_[body].settings.isKinematic ? DebugKind::Kinematic : DebugKind::Body;
        AddShape(out, c.shape, kind);
    }
}

}  // namespace engine::physics
