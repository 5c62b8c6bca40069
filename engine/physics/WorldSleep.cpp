// Sleeping bodies of physics::World (step 5 in World.h).
//
// A body asleep keeps its place in the grid of moving colliders but skips every
// stage of the step; the pairs it had stay as they were. What may change its rest
// wakes it first:
//  - calls on the body itself (forces, velocities, poses, settings, its colliders);
//  - a collider changed, moved or removed near it, a kinematic body or a mover
//    moved near it (WakeNear, WakeAround, from the calls that do so);
//  - a body moving this step that may reach it (WakeReached, before the contacts),
//    and in turn whatever sleeps touching a body woken that way, so a pile wakes
//    as a whole.
#include <cmath>

#include "engine/physics/internal/WorldImpl.h"

namespace engine::physics {

bool WorldImpl::Resting(uint32_t collider) const {
    if (colliders_[collider].isMover) return false;
    const uint32_t body = BodyOf(collider);
    return body != kNone && bodies_[body].asleep;
}

bool WorldImpl::Simulated(uint32_t collider) const {
    if (colliders_[collider].isMover) return false;
    const uint32_t body = BodyOf(collider);
    if (body == kNone) return false;
    const BodyRecord& record = bodies_[body];
    return record.dynamic() && record.mover == kNone && !record.asleep;
}

void WorldImpl::WakeBody(uint32_t body) {
    if (midStep_) {
        // A mover carrying a body moved into it: the sleeper joins in from the next step,
        // so the pairs of this one stay whole.
        if (bodies_[body].asleep) lateWakes_.push_back(body);
        return;
    }
    BodyRecord& record = bodies_[body];
    record.asleep = false;
    record.restTime = 0.0f;
}

void WorldImpl::WakeAround(const internal::Aabb& bounds) {
    const internal::Aabb reach = bounds.Expanded(settings_.contactMargin);
    wakeCandidates_.clear();
    dynamicGrid_.Query(reach, wakeCandidates_);
    for (uint32_t j : wakeCandidates_) {
        if (!Resting(j) || !reach.Overlaps(colliders_[j].shape.bounds)) continue;
        WakeBody(BodyOf(j));
    }
}

void WorldImpl::WakeNear(uint32_t collider) {
    const ColliderRecord& record = colliders_[collider];
    if (!record.alive) return;
    if (const uint32_t body = BodyOf(collider); body != kNone) WakeBody(body);
    if (record.desc.enabled) WakeAround(record.shape.bounds);
}

void WorldImpl::WakeBodyAndNeighbours(uint32_t body) {
    WakeBody(body);
    for (uint32_t collider : bodies_[body].colliders) WakeNear(collider);
    if (bodies_[body].mover != kNone) WakeNear(bodies_[body].mover);
}

void WorldImpl::WakeAll() {
    for (uint32_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i].alive) WakeBody(i);
}

void WorldImpl::WakeReached(float dt) {
    // Bodies that moved during the last step, or were just pushed or woken, may reach
    // something asleep; bodies at rest and awake do not wake what they lean on.
    woken_.clear();
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        const BodyRecord& body = bodies_[i];
        if (body.dynamic() && body.mover == kNone && !body.asleep && body.restTime == 0.0f)
            woken_.push_back(i);
    }
    const float margin = settings_.contactMargin;
    for (size_t next = 0; next < woken_.size(); ++next) {
        const uint32_t i = woken_[next];
        const BodyRecord& body = bodies_[i];
        const float speed = glm::length(body.velocity);
        const float turn = glm::length(body.angularVelocity);
        for (uint32_t own : body.colliders) {
            const ColliderRecord& c = colliders_[own];
            if (!c.desc.enabled || c.desc.isTrigger) continue;
            const glm::vec3 size = c.shape.bounds.max - c.shape.bounds.min;
            const float travel = (speed + turn * 0.5f * glm::length(size)) * dt;
            const internal::Aabb reach = c.shape.bounds.Expanded(margin + travel);
            wakeCandidates_.clear();
            dynamicGrid_.Query(reach, wakeCandidates_);
            for (uint32_t j : wakeCandidates_) {
                const ColliderRecord& o = colliders_[j];
                if (!Resting(j) || o.desc.isTrigger || !LayersCollide(c.desc.layer, o.desc.layer) ||
                    !reach.Overlaps(o.shape.bounds))
                    continue;
                const uint32_t other = BodyOf(j);
                WakeBody(other);
                IntegrateVelocity(bodies_[other], dt);
                woken_.push_back(other);
            }
        }
    }
}

void WorldImpl::KeepRestingPairs(std::vector<PairRecord>& touching) const {
    auto still = [&](uint32_t c) {
        return Resting(c) || (!colliders_[c].isMover && BodyOf(c) == kNone);
    };
    for (const PairRecord& pair : pairs_) {
        const uint32_t a = pair.a.index, b = pair.b.index;
        const bool resting = Resting(a) || Resting(b);
        if (!resting) continue;
        // Trigger pairs of a moving side are found again by that side; collision pairs by
        // the awake dynamic body (kinematic bodies and movers near a sleeper have not
        // moved, or it would be awake).
        const bool keep = pair.trigger ? still(a) && still(b) : !Simulated(a) && !Simulated(b);
        if (!keep) continue;
        PairRecord kept = pair;
        kept.relativeVelocity = glm::vec3(0.0f);
        touching.push_back(kept);
    }
}

void WorldImpl::UpdateSleep(float dt) {
    const float linear = settings_.sleepLinearSpeed, angular = settings_.sleepAngularSpeed;
    for (BodyRecord& body : bodies_) {
        if (!body.dynamic() || body.mover != kNone || body.asleep) continue;
        const bool slow = glm::dot(body.velocity, body.velocity) < linear * linear &&
                          glm::dot(body.angularVelocity, body.angularVelocity) < angular * angular;
        if (!settings_.allowSleep || !slow) {
            body.restTime = 0.0f;
            continue;
        }
        body.restTime += dt;
        if (body.restTime >= settings_.sleepTime) {
            body.asleep = true;
            body.velocity = body.angularVelocity = glm::vec3(0.0f);
        }
    }
    midStep_ = false;
    for (uint32_t body : lateWakes_) WakeBody(body);
    lateWakes_.clear();
}

}  // namespace engine::physics
