// The simulation step of physics::World (order written in World.h).
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/Raycast.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine::physics {

namespace {

// Pairs closer than this count as touching for collision events (metres).
constexpr float kTouchTolerance = 0.005f;
// Share of the remaining overlap removed by each position pass, and the most it moves per pass.
constexpr float kCorrectionRate = 0.5f;
constexpr float kMaxCorrection = 0.2f;
// Two passes at half rate leave a quarter of the excess when nothing else moves the bodies: 0.1 m
// becomes 0.05, then 0.025.
constexpr int kCorrectionPasses = 2;
// A swept body stops this short of what it hit (metres).
constexpr float kSweepBackOff = 1e-3f;

// Builds two unit vectors perpendicular to the unit normal n and to each other. The threshold is
// 1/sqrt(3): above it n.x alone keeps the first vector long enough to normalize, below it n.y and
// n.z together do. For n = (0, 1, 0) this gives t1 = (0, 0, -1) and t2 = (-1, 0, 0).
void Tangents(const glm::vec3& n, glm::vec3& t1, glm::vec3& t2) {
    t1 = std::abs(n.x) > 0.57735f ? glm::normalize(glm::vec3(n.y, -n.x, 0.0f))
                                  : glm::normalize(glm::vec3(0.0f, n.z, -n.y));
    t2 = glm::cross(n, t1);
}

/// One direction of a contact: its Jacobian terms, ready for the solver passes.
ContactRow MakeRow(const BodyRecord& a, const glm::vec3& rA, const BodyRecord* b,
                   const glm::vec3& rB, const glm::vec3& direction) {
    ContactRow row;
    row.direction = direction;
    row.angularA = glm::cross(rA, direction);
    row.turnA = a.inverseInertiaWorld * row.angularA;
    // k is how much the velocity along the row changes per unit of impulse, from both translation
    // and spin. A body of inverse mass 0.5 pushed through its centre against something fixed has k
    // = 0.5, so the row's mass is 2.
    float k = a.inverseMass + glm::dot(row.turnA, row.angularA);
    if (b) {
        row.angularB = glm::cross(rB, direction);
        row.turnB = b->inverseInertiaWorld * row.angularB;
        k += b->inverseMass + glm::dot(row.turnB, row.angularB);
    }
    // When neither side can respond, a mass of zero turns the row's impulse into zero instead of
    // dividing by nothing.
    row.mass = k > 1e-12f ? 1.0f / k : 0.0f;
    return row;
}

/// Velocity along a row: a's at the contact minus b's.
inline float RowVelocity(const SolverBody& a, const SolverBody* b, const glm::vec3& velocityB,
                         const ContactRow& row) {
    // The spin term uses dot(w, cross(r, d)) = dot(cross(w, r), d), so the lever arm is already
    // inside angularA. Along the contact normal a positive result means the two sides are
    // separating.
    float v = glm::dot(a.velocity, row.direction) + glm::dot(a.angularVelocity, row.angularA);
    if (b)
        v -= glm::dot(b->velocity, row.direction) + glm::dot(b->angularVelocity, row.angularB);
    else
        v -= glm::dot(velocityB, row.direction);
    return v;
}

// Applies an impulse to a and its opposite to b. It is a change and may be negative, when a later
// pass takes back part of what an earlier one gave. turnA and turnB already contain the inverse
// inertia, so they are scaled by the impulse alone.
inline void ApplyRow(SolverBody& a, SolverBody* b, const ContactRow& row, float impulse) {
    a.velocity += row.direction * (impulse * a.inverseMass);
    a.angularVelocity += row.turnA * impulse;
    if (b) {
        b->velocity -= row.direction * (impulse * b->inverseMass);
        b->angularVelocity -= row.turnB * impulse;
    }
}

/// True when a body moves on its own under the solver (not kinematic, not carried by a
/// mover, not asleep).
bool FreeBody(const BodyRecord& body) {
    return body.dynamic() && body.mover == kNone && !body.asleep;
}

/// The sphere a swept collider is traced with: as thick as the shape's thinnest
/// part and placed at its leading side, so the front of a thin disc stops at a wall.
void LeadingSphere(const internal::WorldShape& shape, const glm::vec3& direction, glm::vec3& center,
                   float& radius) {
    if (shape.round()) {
        // Of the two end points, the one farther along the motion leads; when p0 and p1 coincide
        // either one will do.
        center = glm::dot(shape.p1 - shape.p0, direction) >= 0.0f ? shape.p1 : shape.p0;
        radius = shape.radius;
        return;
    }
    radius = internal::InnerRadius(shape);
    float reach = 0.0f;
    // Sums how far the shape extends from its centre along the direction. A plate with half
    // extents (1, 0.1, 1) and inner radius 0.1 moving along its x axis has reach 1, so the sphere
    // sits 0.9 ahead and its front touches the leading face.
    for (int k = 0; k < 3; ++k)
        reach += shape.halfExtents[k] * std::abs(glm::dot(shape.axes[k], direction));
    center = shape.center + direction * std::max(0.0f, reach - radius);
}

}  // namespace

void WorldImpl::Step(float dt) {
    events_.clear();
    // Exits queued since the last step open this step's event list; swapping with the cleared list
    // also empties the queue. They are delivered even when dt stops the step on the next line.
    events_.swap(pendingExits_);
    // Written as a negation so that NaN is refused along with zero and negative values; the code
    // below divides by dt.
    if (!(dt > 0.0f)) return;
    IntegrateVelocities(dt);
    // Must follow IntegrateVelocities, since it estimates each body's reach from the new velocity,
    // and must precede midStep_, because from then on WakeBody merely queues a sleeper for the end
    // of the step. The set of free bodies therefore stays fixed from BuildContacts to
    // CorrectPositions.
    WakeReached(dt);
    midStep_ = true;
    touching_.clear();
    BuildContacts(dt, touching_);
    SolveVelocities();
    IntegratePositions(dt, touching_);
    // Uses the centres stored by IntegratePositions to tell how far the bodies have moved since
    // the contacts were built.
    CorrectPositions(startCenters_);
    FindTriggerPairs(touching_);
    // Reads pairs_ as the previous step left it, so it has to run before ReportPairs replaces that
    // list. Without it, a sleeping pile would report exits for contacts it still has.
    KeepRestingPairs(touching_);
    ReportPairs(touching_);
    UpdateSleep(dt);
}

void WorldImpl::IntegrateVelocities(float dt) {
    for (BodyRecord& body : bodies_) {
        if (!body.alive || body.asleep) continue;
        if (body.settings.isKinematic) {
            if (body.massDirty) UpdateMass(body);
            // A kinematic body is moved by setting its pose, so its velocity is derived from the
            // change since the last step: 0.1 m in 0.02 s gives 5 m/s. Contacts read it through
            // PointVelocity, which lets a moving platform carry what stands on it.
            body.kinematicVelocity = (body.pose.position - body.lastStepPosition) / dt;
            body.lastStepPosition = body.pose.position;
            // Forces given to a kinematic body are dropped here, so they cannot pile up and be
            // released if it becomes dynamic later.
            body.force = body.acceleration = body.deltaVelocity = glm::vec3(0.0f);
            continue;
        }
        IntegrateVelocity(body, dt);
    }
}

// Also called by WakeReached for bodies it wakes after the main loop has passed over them, so they
// too get gravity and their pending forces in this step.
void WorldImpl::IntegrateVelocity(BodyRecord& body, float dt) {
    if (body.massDirty) UpdateMass(body);
    const glm::vec3 gravity = body.settings.useGravity ? settings_.gravity : glm::vec3(0.0f);
    // Forces and accelerations act over dt, while deltaVelocity is an immediate change and is
    // added unscaled. All three are cleared afterwards, so a force lasts one step unless it is
    // given again.
    body.velocity +=
        (gravity + body.acceleration + body.force * body.inverseMass) * dt + body.deltaVelocity;
    body.force = body.acceleration = body.deltaVelocity = glm::vec3(0.0f);
    // The clamp keeps strong drag from reversing the motion: drag 60 with dt 0.02 would give a
    // factor of -0.2 and gives 0 instead.
    body.velocity *= std::max(0.0f, 1.0f - body.settings.drag * dt);
    body.angularVelocity *= std::max(0.0f, 1.0f - body.settings.angularDrag * dt);
    if (body.settings.freezeRotation || body.mover != kNone) body.angularVelocity = glm::vec3(0.0f);
    // The world-space inertia depends on the current rotation, and MakeRow reads it when the
    // contacts are built.
    body.inverseInertiaWorld = body.InverseInertiaWorld();
}

// Velocity of the collider's material at a world point. Static colliders give zero, kinematic
// bodies and movers one velocity for all their points, and other bodies add the spin around their
// centre of mass.
glm::vec3 WorldImpl::PointVelocity(uint32_t collider, const glm::vec3& point) const {
    const uint32_t index = BodyOf(collider);
    if (index == kNone) return glm::vec3(0.0f);
    const BodyRecord& body = bodies_[index];
    if (body.settings.isKinematic) return body.kinematicVelocity;
    if (body.mover != kNone || colliders_[collider].isMover) return body.velocity;
    return body.velocity + glm::cross(body.angularVelocity, point - body.center());
}

PairRecord WorldImpl::MakePair(uint32_t i, uint32_t j, bool trigger) const {
    PairRecord pair;
    pair.trigger = trigger;
    const uint64_t keyI = colliders_[i].Key(i), keyJ = colliders_[j].Key(j);
    // Ordering the sides by key gives the same pair whichever collider found it. ReportPairs
    // depends on this to drop duplicates and to match pairs between steps.
    const bool iFirst = keyI < keyJ;
    const uint32_t a = iFirst ? i : j, b = iFirst ? j : i;
    pair.keyA = colliders_[a].Key(a);
    pair.keyB = colliders_[b].Key(b);
    pair.a = IdOf(a);
    pair.b = IdOf(b);
    pair.userDataA = colliders_[a].desc.userData;
    pair.userDataB = colliders_[b].desc.userData;
    return pair;
}

PairRecord WorldImpl::MakeContactPair(uint32_t i, uint32_t j, const glm::vec3& point,
                                      const glm::vec3& normal,
                                      const glm::vec3& relativeVelocity) const {
    PairRecord pair = MakePair(i, j, false);
    // The normal comes in pointing from j towards i, and the velocity as i's minus j's. If
    // MakePair swapped the sides both are negated, so in the stored pair the normal points from b
    // towards a.
    const bool iFirst = pair.a.index == i;
    pair.point = point;
    pair.normal = iFirst ? normal : -normal;
    pair.relativeVelocity = iFirst ? relativeVelocity : -relativeVelocity;
    return pair;
}

void WorldImpl::BuildContacts(float dt, std::vector<PairRecord>& touching) {
    constraints_.clear();
    manifolds_.clear();
    const float margin = settings_.contactMargin;
    for (uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderRecord& c = colliders_[i];
        if (!c.alive || !c.desc.enabled || c.desc.isTrigger || c.isMover) continue;
        const uint32_t bodyI = BodyOf(i);
        // Side A of a contact is thereby a free body, which AddManifold takes for granted when it
        // reads bodies_[bodyA] without a check.
        if (bodyI == kNone || !FreeBody(bodies_[bodyI])) continue;
        const internal::Aabb reach = c.shape.bounds.Expanded(margin);
        internal::Manifold manifold;

        // The loop below walks scratch_ while calling AddManifold, so nothing reached from there
        // may query into scratch_.
        scratch_.clear();
        staticGrid_.Query(reach, scratch_);
        for (uint32_t j : scratch_) {
            const ColliderRecord& o = colliders_[j];
            if (o.desc.isTrigger || !LayersCollide(c.desc.layer, o.desc.layer) ||
                !reach.Overlaps(o.shape.bounds))
                continue;
            if (internal::Collide(c.shape, o.shape, margin, manifold))
                AddManifold(i, j, manifold, dt, touching);
        }

        scratch_.clear();
        dynamicGrid_.Query(reach, scratch_);
        for (uint32_t j : scratch_) {
            if (j == i) continue;
            const ColliderRecord& o = colliders_[j];
            const uint32_t bodyJ = BodyOf(j);
            if (o.desc.isTrigger || bodyJ == bodyI) continue;
            // Just the pairs of two free bodies would be met twice. With colliders 3 and 7 both
            // free, 3 builds the contact and 7 skips it; if 3 is kinematic it never gets this far
            // as i, so 7 must build it.
            const bool otherFree = !o.isMover && bodyJ != kNone && FreeBody(bodies_[bodyJ]);
            if (otherFree && j < i) continue;  // the pair was built from j's side
            // A sleeping body stays put: it is met like a kinematic body at rest.
            if (!LayersCollide(c.desc.layer, o.desc.layer) || !reach.Overlaps(o.shape.bounds))
                continue;
            if (internal::Collide(c.shape, o.shape, margin, manifold))
                AddManifold(i, j, manifold, dt, touching);
        }
    }
}

void WorldImpl::AddManifold(uint32_t colliderA, uint32_t colliderB,
                            const internal::Manifold& manifold, float dt,
                            std::vector<PairRecord>& touching) {
    const uint32_t bodyA = BodyOf(colliderA);
    const uint32_t otherBody = BodyOf(colliderB);
    const bool freeB =
        !colliders_[colliderB].isMover && otherBody != kNone && FreeBody(bodies_[otherBody]);
    // A side that is not free gets kNone and acts as if infinitely heavy: the solver reads its
    // velocity but does not change it.
    const uint32_t bodyB = freeB ? otherBody : kNone;
    BodyRecord& a = bodies_[bodyA];
    const BodyRecord* b = freeB ? &bodies_[bodyB] : nullptr;
    const glm::vec3 centerA = a.center();
    const glm::vec3 centerB = b ? b->center() : glm::vec3(0.0f);
    const glm::vec3& n = manifold.normal;

    // Keeps the greatest depth of the whole manifold, since CorrectPositions shifts bodies by
    // manifold and not by point.
    manifolds_.push_back({bodyA, bodyB, n, manifold.MaxDepth()});

    int deepest = 0;
    glm::vec3 tangent1, tangent2;
    Tangents(n, tangent1, tangent2);
    for (int p = 0; p < manifold.count; ++p) {
        const internal::ContactPoint& point = manifold.points[p];
        if (point.depth > manifold.points[deepest].depth) deepest = p;
        ContactConstraint cc;
        cc.bodyA = bodyA;
        cc.bodyB = bodyB;
        const glm::vec3 rA = point.point - centerA;
        const glm::vec3 rB = b ? point.point - centerB : glm::vec3(0.0f);
        // For a side outside the solver the velocity at this point, such as a moving platform's,
        // is fixed for the whole solve. For a free body it stays zero, because RowVelocity then
        // reads the solver's copy.
        cc.velocityB = b ? glm::vec3(0.0f) : PointVelocity(colliderB, point.point);
        cc.normal = MakeRow(a, rA, b, rB, n);
        cc.tangent1 = MakeRow(a, rA, b, rB, tangent1);
        cc.tangent2 = MakeRow(a, rA, b, rB, tangent2);
        const SolverBody solverA{a.velocity, a.angularVelocity, a.inverseMass};
        const SolverBody solverB =
            b ? SolverBody{b->velocity, b->angularVelocity, b->inverseMass} : SolverBody{};
        // Measured before any impulse is applied, so a bounce depends on the speed of arrival and
        // not on what other contacts leave of it. Negative means closing.
        const float approach =
            RowVelocity(solverA, b ? &solverB : nullptr, cc.velocityB, cc.normal);
        // With a gap of 0.01 m (depth -0.01) and dt 0.02 the target is -0.5 m/s, so only faster
        // closing is resisted. When touching, an approach of -4 with restitution 0.5 and a
        // threshold of 1 asks for +2 m/s; slower approaches ask for 0, so resting bodies do not
        // jitter.
        if (point.depth < 0.0f)
            cc.targetVelocity = point.depth / dt;  // apart: may close the gap within this step
        else
            cc.targetVelocity = approach < -settings_.restitutionThreshold
                                    ? -settings_.restitution * approach
                                    : 0.0f;
        constraints_.push_back(cc);
    }

    // Contacts are built across the wider contact margin, but a pair is reported only within the
    // touch tolerance. The velocities are still those from before the solve, so the event carries
    // the speed of the impact.
    if (manifold.MaxDepth() >= -kTouchTolerance) {
        const glm::vec3& point = manifold.points[deepest].point;
        const glm::vec3 relative =
            PointVelocity(colliderA, point) - PointVelocity(colliderB, point);
        touching.push_back(MakeContactPair(colliderA, colliderB, point, n, relative));
    }
}

void WorldImpl::SolveVelocities() {
    // Work on a compact copy of the velocities; only bodies in contacts take part.
    solverBodies_.clear();
    solverIndex_.assign(bodies_.size(), kNone);
    auto enlist = [&](uint32_t body) {
        if (body == kNone) return kNone;
        // Gives a body one slot however many contacts it has, so they all act on the same
        // velocity. Slots are kept as indices because solverBodies_ may reallocate while it grows.
        if (solverIndex_[body] == kNone) {
            solverIndex_[body] = uint32_t(solverBodies_.size());
            const BodyRecord& record = bodies_[body];
            solverBodies_.push_back({record.velocity, record.angularVelocity, record.inverseMass});
        }
        return solverIndex_[body];
    };
    for (ContactConstraint& cc : constraints_) {
        cc.solverA = enlist(cc.bodyA);
        cc.solverB = enlist(cc.bodyB);
    }
    // Contacts are solved one after another, each seeing the velocities the earlier ones left.
    // Further iterations spread the impulses through stacks.
    for (int iteration = 0; iteration < settings_.solverIterations; ++iteration) {
        for (ContactConstraint& cc : constraints_) {
            SolverBody& a = solverBodies_[cc.solverA];
            SolverBody* b = cc.solverB != kNone ? &solverBodies_[cc.solverB] : nullptr;
            // The friction limit follows the normal impulse gathered so far, and bounds each
            // tangent separately: friction 0.5 with an impulse of 10 allows -5 to 5 along either
            // one. The normal row runs last, so friction does not undo its result within the same
            // contact.
            const float maxFriction = settings_.friction * cc.normalImpulse;
            auto friction = [&](const ContactRow& row, float& accumulated) {
                const float lambda = -row.mass * RowVelocity(a, b, cc.velocityB, row);
                const float total = std::clamp(accumulated + lambda, -maxFriction, maxFriction);
                ApplyRow(a, b, row, total - accumulated);
                accumulated = total;
            };
            friction(cc.tangent1, cc.tangentImpulse1);
            friction(cc.tangent2, cc.tangentImpulse2);
            const float lambda =
                cc.normal.mass * (cc.targetVelocity - RowVelocity(a, b, cc.velocityB, cc.normal));
            // The running total is clamped, not the change, so a contact can give back an excess
            // but cannot pull. With 3 gathered and a lambda of -5 the total becomes 0 and -3 is
            // applied.
            const float total = std::max(cc.normalImpulse + lambda, 0.0f);
            ApplyRow(a, b, cc.normal, total - cc.normalImpulse);
            cc.normalImpulse = total;
        }
    }
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        if (solverIndex_[i] == kNone) continue;
        bodies_[i].velocity = solverBodies_[solverIndex_[i]].velocity;
        bodies_[i].angularVelocity = solverBodies_[solverIndex_[i]].angularVelocity;
    }
}

// Traces the body's solid colliders along a straight move and finds the earliest hit; rotation
// during the step is not traced. The outputs are meaningful only when it returns true, and normal
// points from the obstacle towards the body.
bool WorldImpl::SweepBody(uint32_t body, const glm::vec3& displacement, float& travel,
                          glm::vec3& normal, glm::vec3& point, uint32_t& hitCollider,
                          uint32_t& ownCollider) const {
    const float length = glm::length(displacement);
    if (length < 1e-9f) return false;
    const glm::vec3 direction = displacement / length;
    float best = length;
    bool found = false;
    for (uint32_t own : bodies_[body].colliders) {
        const ColliderRecord& c = colliders_[own];
        if (!c.desc.enabled || c.desc.isTrigger) continue;
        glm::vec3 from;
        float radius;
        LeadingSphere(c.shape, direction, from, radius);
        // For a radius of 0.4 m, moves of up to 0.2 m are left to the contacts, which spares slow
        // bodies the sweep.
        if (length <= 0.5f * radius) continue;  // the contacts catch anything this slow
        const glm::vec3 to = from + displacement;
        const internal::Aabb swept{glm::min(from, to) - glm::vec3(radius),
                                   glm::max(from, to) + glm::vec3(radius)};
        scratch_.clear();
        staticGrid_.Query(swept, scratch_);
        dynamicGrid_.Query(swept, scratch_);
        for (uint32_t j : scratch_) {
            const ColliderRecord& o = colliders_[j];
            if (o.desc.isTrigger || BodyOf(j) == body ||
                !LayersCollide(c.desc.layer, o.desc.layer) || !swept.Overlaps(o.shape.bounds))
                continue;
            float distance;
            glm::vec3 n;
            // Passing the radius grows the obstacle, so tracing the sphere's centre as a ray
            // amounts to sweeping the sphere. The ray is limited to best, which is shared by all
            // the body's colliders, so a later hit must be nearer to replace it.
            if (!internal::RayShape(o.shape, from, direction, best, radius, distance, n) ||
                distance >= best)
                continue;
            best = distance;
            normal = n;
            // The distance is that of the sphere's centre; going back one radius against the
            // normal gives the point on the obstacle's surface.
            point = from + direction * distance - n * radius;
            hitCollider = j;
            ownCollider = own;
            found = true;
        }
    }
    // The small gap keeps the body from ending exactly on the surface, and the clamp keeps a hit
    // closer than that gap from moving it backwards.
    travel = std::max(0.0f, best - kSweepBackOff);
    return found;
}

void WorldImpl::IntegratePositions(float dt, std::vector<PairRecord>& touching) {
    // Sleeping and kinematic bodies are skipped below, so their entries may be stale.
    // CorrectPositions does not read those, as manifolds name free bodies only.
    startCenters_.resize(bodies_.size());
    std::vector<glm::vec3> blockers;
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& body = bodies_[i];
        if (!body.dynamic() || body.asleep) continue;
        if (body.mover != kNone) {
            // Carried by its mover: the velocity becomes a move that slides and pushes nothing.
            blockers.clear();
            const unsigned flags = MoveMover(body.mover, body.velocity * dt, &blockers);
            for (const glm::vec3& n : blockers) {
                // Removes the part of the velocity that runs into each surface met, so a fall at
                // -6 m/s onto ground ends at 0 instead of building up while standing.
                const float into = glm::dot(body.velocity, n);
                if (into < 0.0f) body.velocity -= n * into;
            }
            if (flags & kCollidedBelow) {
                glm::vec3 flat(body.velocity.x, 0.0f, body.velocity.z);
                const float speed = glm::length(flat);
                // A carried body takes no part in the contact solver, so ground friction is
                // applied here. Friction 0.5, gravity 9.81 and dt 0.02 take off about 0.098 m/s
                // per step; anything slower stops, since subtracting more would reverse it.
                const float slowDown = settings_.friction * std::abs(settings_.gravity.y) * dt;
                flat = speed > slowDown ? flat * ((speed - slowDown) / speed) : glm::vec3(0.0f);
                body.velocity.x = flat.x;
                body.velocity.z = flat.z;
            }
            body.pose.position = colliders_[body.mover].mover.position;
            startCenters_[i] = body.center();
            RefreshBodyColliders(i);
            continue;
        }
        startCenters_[i] = body.center();
        glm::vec3 displacement = body.velocity * dt;
        float travel;
        glm::vec3 normal, point;
        uint32_t hit = kNone, own = kNone;
        if (SweepBody(i, displacement, travel, normal, point, hit, own)) {
            const glm::vec3 direction = glm::normalize(displacement);
            // A fast body may hit something that was beyond the contact margin when the contacts
            // were built, so the sweep reports the pair itself, before the velocity is changed
            // below. A pair already in the list is dropped later by ReportPairs.
            touching.push_back(MakeContactPair(own, hit, point, normal,
                                               body.velocity - PointVelocity(hit, point)));
            displacement = direction * travel;
            const float into = glm::dot(body.velocity, normal);
            if (into < 0.0f) {
                const float bounce =
                    -into > settings_.restitutionThreshold ? settings_.restitution : 0.0f;
                // Removing into once stops the approach, and the bounce share sends the body back:
                // -10 m/s with restitution 0.5 changes by 15 and becomes +5.
                body.velocity -= normal * (into * (1.0f + bounce));
            }
        }
        const glm::vec3 center = startCenters_[i] + displacement;
        const glm::vec3& w = body.angularVelocity;
        if (glm::dot(w, w) > 0.0f) {
            // Integrates the rotation as q + 0.5 * dt * w * q, with w as a quaternion of zero real
            // part. The sum drifts from unit length, so it has to be normalized.
            const glm::quat spin(0.0f, w.x, w.y, w.z);
            body.pose.rotation =
                glm::normalize(body.pose.rotation + (spin * body.pose.rotation) * (0.5f * dt));
        }
        // The body turns about its centre of mass, so the centre is advanced first and the origin
        // derived from it with the new rotation. Using the old rotation would shift the centre of
        // an off-centre body.
        body.pose.position = center - body.pose.rotation * body.localCenter;
        RefreshBodyColliders(i);
    }
}

// Pushes overlapping bodies apart by moving their poses and leaves velocities alone, so removing
// overlap adds no speed.
void WorldImpl::CorrectPositions(const std::vector<glm::vec3>& startCenters) {
    if (manifolds_.empty()) return;
    moved_.assign(bodies_.size(), 0);
    for (int pass = 0; pass < kCorrectionPasses; ++pass) {
        for (const ManifoldInfo& m : manifolds_) {
            BodyRecord& a = bodies_[m.bodyA];
            BodyRecord* b = m.bodyB != kNone ? &bodies_[m.bodyB] : nullptr;
            const glm::vec3 movedA = a.center() - startCenters[m.bodyA];
            const glm::vec3 movedB = b ? b->center() - startCenters[m.bodyB] : glm::vec3(0.0f);
            // Estimates the present depth from the old one instead of colliding again. A depth of
            // 0.05 after a has moved 0.02 along the normal is 0.03; with 0.01 allowed, the excess
            // is 0.02 and this pass moves 0.01. Earlier corrections count too, because the centres
            // come from the updated poses.
            const float depth = m.depth - glm::dot(movedA - movedB, m.normal);
            const float excess = depth - settings_.allowedPenetration;
            if (excess <= 0.0f) continue;
            const float correction = std::min(excess * kCorrectionRate, kMaxCorrection);
            // The lighter body moves more: inverse masses 1 and 3 split a correction of 0.04 into
            // 0.01 and 0.03. A side without a free body has weight 0, so a takes it all.
            const float weightA = a.inverseMass, weightB = b ? b->inverseMass : 0.0f;
            const float total = weightA + weightB;
            if (total <= 0.0f) continue;
            a.pose.position += m.normal * (correction * weightA / total);
            moved_[m.bodyA] = 1;
            if (b) {
                b->pose.position -= m.normal * (correction * weightB / total);
                moved_[m.bodyB] = 1;
            }
        }
    }
    // Colliders are refreshed once after all passes, as the passes work from poses alone. Trigger
    // detection comes next and needs the final shapes.
    for (uint32_t i = 0; i < bodies_.size(); ++i)
        if (moved_[i]) RefreshBodyColliders(i);
}

// Tests shapes where they stand after the move, with no margin. The pairs carry no contact point
// or normal from here, unlike those of MakeContactPair.
void WorldImpl::FindTriggerPairs(std::vector<PairRecord>& touching) const {
    for (uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderRecord& c = colliders_[i];
        if (!c.alive || !c.desc.enabled) continue;
        const uint32_t bodyI = BodyOf(i);
        if (!c.isMover && bodyI == kNone) continue;  // static pairs come from the moving side
        if (Resting(i)) continue;  // its pairs with still things are kept, moving sides test it

        // A solid collider pairs with triggers only: it looks among the triggers alone, and
        // only at the layers its own meets.
        const internal::Grid& statics = c.desc.isTrigger ? staticGrid_ : staticTriggerGrid_;
        const internal::Grid& moving = c.desc.isTrigger ? dynamicGrid_ : dynamicTriggerGrid_;
        const uint32_t layers = layerMatrix_[size_t(c.desc.layer)];
        scratch_.clear();
        statics.Query(c.shape.bounds, scratch_, layers);
        for (uint32_t j : scratch_) {
            const ColliderRecord& o = colliders_[j];
            if (!(c.desc.isTrigger || o.desc.isTrigger) ||
                !LayersCollide(c.desc.layer, o.desc.layer))
                continue;
            if (internal::Overlap(c.shape, o.shape)) touching.push_back(MakePair(i, j, true));
        }

        scratch_.clear();
        moving.Query(c.shape.bounds, scratch_, layers);
        for (uint32_t j : scratch_) {
            // If 3 and 5 are both awake, 3 finds the pair and 5 skips it. If 3 is resting it was
            // passed over as i, so 5 has to take the pair although 3 is lower.
            if (j == i || (j < i && !Resting(j))) continue;  // each moving pair once
            const ColliderRecord& o = colliders_[j];
            if (!(c.desc.isTrigger || o.desc.isTrigger) ||
                !LayersCollide(c.desc.layer, o.desc.layer))
                continue;
            if (bodyI != kNone && BodyOf(j) == bodyI) continue;
            if (internal::Overlap(c.shape, o.shape)) touching.push_back(MakePair(i, j, true));
        }
    }
}

void WorldImpl::ReportPairs(std::vector<PairRecord>& touching) {
    // The merge below needs both lists in the same order. Stable sorting keeps the earliest of
    // equal pairs, so a contact from BuildContacts wins over one the sweep added for the same
    // pair.
    std::stable_sort(touching.begin(), touching.end());
    touching.erase(
        std::unique(touching.begin(), touching.end(),
                    [](const PairRecord& x, const PairRecord& y) { return x.SamePair(y); }),
        touching.end());
    auto emit = [&](const PairRecord& pair, ContactEventType triggerType,
                    ContactEventType collisionType) {
        ContactEvent event;
        event.type = pair.trigger ? triggerType : collisionType;
        event.a = pair.a;
        event.b = pair.b;
        event.userDataA = pair.userDataA;
        event.userDataB = pair.userDataB;
        event.point = pair.point;
        event.normal = pair.normal;
        event.relativeVelocity = pair.relativeVelocity;
        events_.push_back(event);
    };
    // Walks both sorted lists together. Old pairs 1-2 and 1-3 against new pairs 1-3 and 2-3 give
    // an exit for 1-2, a stay for 1-3 and an enter for 2-3.
    size_t oldAt = 0, newAt = 0;
    while (oldAt < pairs_.size() || newAt < touching.size()) {
        if (newAt == touching.size() ||
            (oldAt < pairs_.size() && pairs_[oldAt] < touching[newAt])) {
            // Uses the stored copy, with its ids and user data, so an exit can be told without
            // looking the colliders up again. The contact values are zeroed because they describe
            // an earlier step.
            PairRecord gone = pairs_[oldAt++];
            gone.point = gone.normal = gone.relativeVelocity = glm::vec3(0.0f);
            emit(gone, ContactEventType::TriggerExit, ContactEventType::CollisionExit);
        } else if (oldAt == pairs_.size() || touching[newAt] < pairs_[oldAt]) {
            emit(touching[newAt++], ContactEventType::TriggerEnter,
                 ContactEventType::CollisionEnter);
        } else {
            emit(touching[newAt++], ContactEventType::TriggerStay, ContactEventType::CollisionStay);
            ++oldAt;
        }
    }
    // The new list, sorted and free of duplicates, becomes the reference for the next step. The
    // old one returns in touching, and Step clears it before use.
    pairs_.swap(touching);
}

}  // namespace engine::physics
