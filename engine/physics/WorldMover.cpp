// Character movers of physics::World: collide and slide.
//
// A move is cut into pieces no longer than half the capsule's radius (so nothing
// thinner than that is jumped over); after each piece the capsule, grown by its
// skin, is pushed out of whatever it overlaps:
//  - walkable ground (surface within the slope limit, or the top of a step no
//    higher than stepOffset above the capsule's bottom) pushes straight up: Below;
//  - ceilings push along their normal: Above;
//  - everything else pushes sideways only, so walls and steep slopes neither lift
//    nor sink the character: Sides.
// Each push also becomes a plane that clips the rest of the move (sliding).
// Like any round-bottomed character, one walking slowly over an edge rolls off
// it and may touch it again for a step or two before it falls clear.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/WorldImpl.h"

namespace engine::physics {

namespace {

constexpr int kMaxPieces = 64;
constexpr int kResolvePasses = 4;
constexpr int kMaxPlanes = 6;
constexpr float kCeilingNormalY = -0.5f;

/// The most upward-facing face of `box` that the point (depth metres inside) lies on.
glm::vec3 UpmostFace(const internal::WorldShape& box, const glm::vec3& point, float depth) {
    const glm::vec3 q = glm::transpose(box.axes) * (point - box.center);
    const float tolerance = std::max(depth, 0.0f) + 0.02f;
    glm::vec3 best(0.0f, -2.0f, 0.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            if (sign * q[axis] < box.halfExtents[axis] - tolerance) continue;
            const glm::vec3 face = box.axes[axis] * sign;
            if (face.y > best.y) best = face;
        }
    return best;
}

}  // namespace

unsigned WorldImpl::MoveMover(uint32_t index, const glm::vec3& displacement,
                              std::vector<glm::vec3>* blockers) {
    ColliderRecord& self = colliders_[index];
    if (!self.desc.enabled) return kCollidedNone;
    const MoverSettings settings = self.mover.settings;
    const float radius = std::max(settings.radius, 1e-3f);
    const float contactRadius = radius + std::max(settings.skinWidth, 0.0f);
    const float height = std::max(settings.height, 2.0f * radius);
    const float halfSegment = 0.5f * height - radius;
    const float cosSlope = std::cos(glm::radians(std::clamp(settings.slopeLimit, 0.0f, 90.0f)));
    const uint32_t ownBody = BodyOf(index);

    auto capsuleAt = [&](const glm::vec3& position) {
        internal::WorldShape capsule;
        capsule.type = ShapeType::Capsule;
        capsule.center = position + settings.center;
        capsule.radius = contactRadius;
        capsule.p0 = capsule.center - glm::vec3(0.0f, halfSegment, 0.0f);
        capsule.p1 = capsule.center + glm::vec3(0.0f, halfSegment, 0.0f);
        const glm::vec3 r(contactRadius);
        capsule.bounds = {capsule.p0 - r, capsule.p1 + r};
        return capsule;
    };

    // Everything solid the whole move could touch.
    const glm::vec3 start = self.mover.position;
    const internal::Aabb reach =
        capsuleAt(start).bounds.Merged(capsuleAt(start + displacement).bounds).Expanded(0.01f);
    std::vector<uint32_t>& candidates = moverCandidates_;
    candidates.clear();
    staticGrid_.Query(reach, candidates);
    dynamicGrid_.Query(reach, candidates);
    std::erase_if(candidates, [&](uint32_t j) {
        const ColliderRecord& o = colliders_[j];
        return j == index || o.desc.isTrigger || (ownBody != kNone && BodyOf(j) == ownBody) ||
               !LayersCollide(self.desc.layer, o.desc.layer) || !reach.Overlaps(o.shape.bounds);
    });
    // What sleeps in the way will feel the capsule in the next step.
    for (uint32_t j : candidates)
        if (Resting(j)) WakeBody(BodyOf(j));

    unsigned flags = kCollidedNone;
    glm::vec3 planes[kMaxPlanes];
    int planeCount = 0;
    auto addPlane = [&](const glm::vec3& plane) {
        if (blockers) blockers->push_back(plane);
        for (int p = 0; p < planeCount; ++p)
            if (glm::dot(planes[p], plane) > 0.999f) return;
        if (planeCount < kMaxPlanes) planes[planeCount++] = plane;
    };

    glm::vec3 position = start;
    glm::vec3 heading(0.0f);  // horizontal part of the current piece
    auto resolve = [&] {
        for (int pass = 0; pass < kResolvePasses; ++pass) {
            const internal::WorldShape capsule = capsuleAt(position);
            const float bottom = position.y + settings.center.y - 0.5f * height;
            glm::vec3 push(0.0f);
            bool pushed = false;
            for (uint32_t j : candidates) {
                const internal::WorldShape& obstacle = colliders_[j].shape;
                if (!capsule.bounds.Overlaps(obstacle.bounds)) continue;
                internal::Manifold manifold;
                if (!internal::Collide(capsule, obstacle, 0.0f, manifold)) continue;
                int deepest = 0;
                for (int p = 1; p < manifold.count; ++p)
                    if (manifold.points[p].depth > manifold.points[deepest].depth) deepest = p;
                const internal::ContactPoint& contact = manifold.points[deepest];
                const glm::vec3 n = manifold.normal;
                const float residual = contact.depth - glm::dot(push, n);
                if (residual <= 1e-6f) continue;
                float surfaceUp = n.y;
                // The top of a step ahead, low enough to climb, counts as ground.
                const bool stepAhead = glm::dot(heading, n) < 0.0f &&
                                       contact.point.y <= bottom + settings.stepOffset + 1e-3f;
                if (n.y < cosSlope && n.y > 0.05f && stepAhead && !obstacle.round())
                    surfaceUp = UpmostFace(obstacle, contact.point, contact.depth).y;
                if (n.y > 0.05f && surfaceUp >= cosSlope - 1e-4f) {
                    flags |= kCollidedBelow;
                    push.y += residual / std::max(n.y, 0.3f);
                    addPlane(glm::vec3(0.0f, 1.0f, 0.0f));
                } else if (n.y <= kCeilingNormalY) {
                    flags |= kCollidedAbove;
                    push += n * residual;
                    addPlane(n);
                } else {
                    flags |= kCollidedSides;
                    const glm::vec3 flat(n.x, 0.0f, n.z);
                    const float flatLength = glm::length(flat);
                    if (flatLength > 0.2f) {
                        const glm::vec3 side = flat / flatLength;
                        push += side * (residual / flatLength);
                        addPlane(side);
                    } else {
                        push += n * residual;
                        addPlane(n);
                    }
                }
                pushed = true;
            }
            position += push;
            if (!pushed) break;
        }
    };

    const float length = glm::length(displacement);
    const int pieces = std::clamp(int(std::ceil(length / (0.5f * radius))), 1, kMaxPieces);
    const glm::vec3 piece = displacement / float(pieces);
    for (int k = 0; k < pieces; ++k) {
        glm::vec3 step = piece;
        for (int p = 0; p < planeCount; ++p) {
            const float into = glm::dot(step, planes[p]);
            if (into < 0.0f) step -= planes[p] * into;
        }
        position += step;
        heading = glm::vec3(step.x, 0.0f, step.z);
        resolve();
    }

    self.mover.position = position;
    if (ownBody != kNone && bodies_[ownBody].mover == index) {
        bodies_[ownBody].pose.position = position;
        RefreshBodyColliders(ownBody);
    } else {
        RefreshCollider(index);
    }
    return flags;
}

}  // namespace engine::physics
