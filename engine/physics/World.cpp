/*
 * Keeps the records of colliders, bodies and movers behind the ids that callers hold, and answers
 * queries on them. An id that is no longer valid makes a setter do nothing and a getter return a
 * default. A change to a collider mostly follows one path: wake what is near, alter the record,
 * let RefreshCollider rebuild the world shape and the grid entries, then wake what is near the new
 * place. Changes that affect mass only set massDirty, and UpdateMass does the work later.
 * Stepping, ray tests and mover motion are handed to WorldImpl.
 */
#include "engine/physics/World.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/WorldImpl.h"

namespace engine::physics {

namespace {

const ColliderDesc kNoCollider{};
const BodySettings kNoBody{};
const MoverSettings kNoMover{};

// Gives the world pose of something placed relative to a parent. With the parent at (1, 0, 0)
// turned 90 degrees about Y, a local position of (0, 0, 1) turns into (1, 0, 0) and lands at (2,
// 0, 0). Normalizing keeps rounding errors out of the rotation.
Pose Compose(const Pose& parent, const Pose& local) {
    return {parent.position + parent.rotation * local.position,
            glm::normalize(parent.rotation * local.rotation)};
}

bool SameSettings(const BodySettings& a, const BodySettings& b) {
    return a.mass == b.mass && a.useGravity == b.useGravity && a.drag == b.drag &&
           a.angularDrag == b.angularDrag && a.isKinematic == b.isKinematic &&
           a.freezeRotation == b.freezeRotation;
}

// The height is raised to at least the two end caps: radius 0.5 with height 0.6 is built as height
// 1.0, which is a sphere.
Shape MoverShape(const MoverSettings& settings) {
    return Shape::Capsule(settings.radius, std::max(settings.height, 2.0f * settings.radius));
}

float Volume(const Shape& shape) {
    constexpr float kPi = 3.14159265f;
    const float sphere = 4.0f / 3.0f * kPi * shape.radius * shape.radius * shape.radius;
    switch (shape.type) {
        case ShapeType::Box:
            return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ShapeType::Sphere:
            return sphere;
        case ShapeType::Capsule:
            // The two caps make one sphere and the middle is a cylinder of length 2 × halfHeight.
            // Radius 0.5 and halfHeight 0.5 give about 0.524 + 0.785 = 1.309 cubic metres.
            return sphere + kPi * shape.radius * shape.radius * 2.0f * shape.halfHeight;
    }
    return 0.0f;
}

/// Inertia of a solid shape of `mass` about its own centre, in its own axes (diagonal).
glm::vec3 ShapeInertia(const Shape& shape, float mass) {
    switch (shape.type) {
        case ShapeType::Box: {
            const glm::vec3 s = 2.0f * shape.halfExtents;
            // Each axis depends on the two sizes across it: a 1 m cube of 1 kg gets 1/12 × (1 +
            // 1), about 0.167, on all three.
            return mass / 12.0f *
                   glm::vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y);
        }
        case ShapeType::Sphere:
            return glm::vec3(0.4f * mass * shape.radius * shape.radius);
        case ShapeType::Capsule: {
            // Close enough: a cylinder as long as the capsule.
            const float r2 = shape.radius * shape.radius;
            const float length = 2.0f * (shape.halfHeight + shape.radius);
            const float across = mass * (3.0f * r2 + length * length) / 12.0f;
            return {across, 0.5f * mass * r2, across};
        }
    }
    return glm::vec3(mass);
}

}  // namespace

// ============================================================================
// WorldImpl records
// ============================================================================

WorldImpl::WorldImpl(const WorldSettings& settings)
    : settings_(settings),
      staticGrid_(settings.cellSize),
      dynamicGrid_(settings.cellSize),
      staticTriggerGrid_(settings.cellSize),
      dynamicTriggerGrid_(settings.cellSize) {
    // Every layer starts out colliding with every other and with itself; SetLayerCollision clears
    // single bits.
    layerMatrix_.fill(0xFFFFFFFFu);
}

// Takes a freed slot if there is one, else appends a new one. The record is reset to defaults, but
// its generation is carried over and raised by one, so an id still held for the slot's former
// collider does not match the new one.
uint32_t WorldImpl::NewCollider() {
    uint32_t index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = uint32_t(colliders_.size());
        colliders_.emplace_back();
    }
    ColliderRecord& record = colliders_[index];
    const uint32_t generation = record.generation + 1;
    record = ColliderRecord{};
    record.generation = generation;
    record.alive = true;
    return index;
}

uint32_t WorldImpl::NewBody() {
    uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = uint32_t(bodies_.size());
        bodies_.emplace_back();
    }
    BodyRecord& record = bodies_[index];
    const uint32_t generation = record.generation + 1;
    record = BodyRecord{};
    record.generation = generation;
    record.alive = true;
    return index;
}

// Gives kNone both for a collider without a body and for one whose body id is no longer valid, so
// callers treat the two alike.
uint32_t WorldImpl::BodyOf(uint32_t collider) const {
    const BodyId body = colliders_[collider].desc.body;
    return Valid(body) ? body.index : kNone;
}

// What desc.pose means depends on the collider: a world pose without a body, a pose relative to
// the body with one. A mover ignores it and stands upright at its position plus the centre offset,
// which is not rotated.
Pose WorldImpl::ColliderWorldPose(uint32_t index) const {
    const ColliderRecord& record = colliders_[index];
    if (record.isMover)
        return {record.mover.position + record.mover.settings.center, {1.0f, 0.0f, 0.0f, 0.0f}};
    const uint32_t body = BodyOf(index);
    if (body == kNone) return record.desc.pose;
    return Compose(bodies_[body].pose, record.desc.pose);
}

// Has to run after any change to a collider's shape, pose, body, layer, trigger flag or enabled
// state, as the grids hold a copy of its bounds and layer bit. Colliders on a body and movers go
// to the dynamic grids, the rest to the static ones. A trigger is filed twice, in the main grid
// and in the trigger grid; a disabled or dead collider is in none.
void WorldImpl::RefreshCollider(uint32_t index) {
    ColliderRecord& record = colliders_[index];
    const Shape shape = record.isMover ? MoverShape(record.mover.settings) : record.desc.shape;
    record.shape = internal::MakeWorldShape(shape, ColliderWorldPose(index));
    const bool dynamic = record.isMover || BodyOf(index) != kNone;
    const bool filed = record.alive && record.desc.enabled;
    internal::Grid& home = dynamic ? dynamicGrid_ : staticGrid_;
    internal::Grid& other = dynamic ? staticGrid_ : dynamicGrid_;
    // The mask keeps the shift below 32, where a larger one would be undefined.
    const uint32_t layerBit = 1u << (record.desc.layer & 31);
    // Gaining or losing a body switches the collider between the static and dynamic grids, so the
    // entry in the other grid must go or the collider would be filed in both.
    other.Remove(index);
    if (filed)
        home.Update(index, record.shape.bounds, layerBit);
    else
        home.Remove(index);
    internal::Grid& homeTriggers = dynamic ? dynamicTriggerGrid_ : staticTriggerGrid_;
    internal::Grid& otherTriggers = dynamic ? staticTriggerGrid_ : dynamicTriggerGrid_;
    otherTriggers.Remove(index);
    if (filed && record.desc.isTrigger)
        homeTriggers.Update(index, record.shape.bounds, layerBit);
    else
        homeTriggers.Remove(index);
}

// Carries a changed body pose over to its colliders. The mover is not in the body's collider list
// and is handled apart: it takes over the body's position, so whoever moves the mover must write
// the body's pose before calling this.
void WorldImpl::RefreshBodyColliders(uint32_t body) {
    for (uint32_t collider : bodies_[body].colliders) RefreshCollider(collider);
    if (bodies_[body].mover != kNone) {
        colliders_[bodies_[body].mover].mover.position = bodies_[body].pose.position;
        RefreshCollider(bodies_[body].mover);
    }
}

// Ends each touching pair that includes this collider and queues an exit event for it in
// pendingExits_. The event copies ids and user data from the pair, so it does not depend on the
// collider's record, which may be reused by the time it is read.
void WorldImpl::EndPairsOf(uint32_t index) {
    const uint64_t key = colliders_[index].Key(index);
    auto ends = [&](const PairRecord& pair) { return pair.keyA == key || pair.keyB == key; };
    for (const PairRecord& pair : pairs_) {
        if (!ends(pair)) continue;
        ContactEvent exit;
        exit.type = pair.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit;
        exit.a = pair.a;
        exit.b = pair.b;
        exit.userDataA = pair.userDataA;
        exit.userDataB = pair.userDataB;
        pendingExits_.push_back(exit);
    }
    std::erase_if(pairs_, ends);
}

bool WorldImpl::LayersCollide(int a, int b) const {
    // Layers outside 0 to 31 collide with nothing; the check also keeps the index and the shift in
    // range.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMatrix_[size_t(a)] >> b) & 1u;
}

// Spreads the body's mass over its enabled, non-trigger colliders by volume, as if all had one
// density. The first pass finds the centre of mass, the second sums the inertia about it, so the
// passes cannot be merged. Two equal cubes at x = 0 and x = 2 put the centre at x = 1, with half
// the mass each.
void WorldImpl::UpdateMass(BodyRecord& body) {
    body.massDirty = false;
    // The lower limit keeps the inverse finite: a mass of zero or less counts as a millionth of a
    // kilogram.
    const float mass = std::max(body.settings.mass, 1e-6f);
    body.inverseMass = 1.0f / mass;
    float volume = 0.0f;
    glm::vec3 center(0.0f);
    for (uint32_t index : body.colliders) {
        const ColliderRecord& c = colliders_[index];
        if (!c.desc.enabled || c.desc.isTrigger) continue;
        const float v = Volume(c.desc.shape);
        volume += v;
        center += c.desc.pose.position * v;
    }
    glm::mat3 inertia(0.0f);
    if (volume > 1e-9f) {
        center /= volume;
        for (uint32_t index : body.colliders) {
            const ColliderRecord& c = colliders_[index];
            if (!c.desc.enabled || c.desc.isTrigger) continue;
            const float share = mass * Volume(c.desc.shape) / volume;
            const glm::mat3 r = glm::mat3_cast(c.desc.pose.rotation);
            const glm::vec3 diagonal = ShapeInertia(c.desc.shape, share);
            glm::mat3 own(0.0f);
            own[0][0] = diagonal.x;
            own[1][1] = diagonal.y;
            own[2][2] = diagonal.z;
            // Parallel axis theorem: a part away from the common centre adds share × distance²
            // about the axes across the offset. A 1 kg part at offset (1, 0, 0) adds 0 about X and
            // 1 about Y and Z. The part's own inertia is first turned from its axes into the
            // body's.
            const glm::vec3 d = c.desc.pose.position - center;
            const glm::mat3 shift =
                share * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
            inertia += r * own * glm::transpose(r) + shift;
        }
    } else {
        center = glm::vec3(0.0f);
        inertia = glm::mat3(0.1f * mass);  // a ball of half a metre
    }
    body.localCenter = center;
    // A zero inverse inertia means that no torque can change the spin. It serves frozen bodies and
    // also inertias too small to invert, such as that of a 1 kg ball with a radius under about 1.6
    // mm.
    body.inverseInertiaLocal =
        body.settings.freezeRotation || std::abs(glm::determinant(inertia)) < 1e-18f
            ? glm::mat3(0.0f)
            : glm::inverse(inertia);
}

// ============================================================================
// World: the public face
// ============================================================================

World::World(const WorldSettings& settings) : impl_(std::make_unique<WorldImpl>(settings)) {}
// Defined here because unique_ptr needs the complete WorldImpl type to delete it.
World::~World() = default;

const WorldSettings& World::settings() const {
    return impl_->settings_;
}

void World::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both directions are written, which keeps the matrix symmetric, so LayersCollide gives the
    // same answer for (a, b) and (b, a).
    auto set = [&](int row, int column) {
        if (collide)
            impl_->layerMatrix_[size_t(row)] |= 1u << column;
        else
            impl_->layerMatrix_[size_t(row)] &= ~(1u << column);
    };
    if (impl_->LayersCollide(a, b) == collide) return;
    set(a, b);
    set(b, a);
    // A sleeping body may rest on something that it no longer collides with, or overlap something
    // that it now does.
    impl_->WakeAll();
}

bool World::LayersCollide(int a, int b) const {
    return impl_->LayersCollide(a, b);
}

ColliderId World::AddCollider(const ColliderDesc& desc) {
    const uint32_t index = impl_->NewCollider();
    ColliderRecord& record = impl_->colliders_[index];
    record.desc = desc;
    // A collider given a dead body id is added without a body, and its pose then counts as a world
    // pose.
    if (!impl_->Valid(desc.body)) record.desc.body = {};
    if (record.desc.body.valid()) {
        BodyRecord& body = impl_->bodies_[desc.body.index];
        body.colliders.push_back(index);
        body.massDirty = true;
    }
    impl_->RefreshCollider(index);
    // Comes after RefreshCollider, as a new record has no world bounds before that.
    impl_->WakeNear(index);
    return impl_->IdOf(index);
}

// Neighbours are woken and pairs ended while the record is still intact. With exitsNow the caller
// gets all waiting exits of this collider, including those queued earlier when it was disabled,
// and they leave the queue so that they are not reported twice. Without it they stay in
// pendingExits_.
void World::RemoveCollider(ColliderId id, std::vector<ContactEvent>* exitsNow) {
    if (!impl_->Valid(id)) return;
    impl_->WakeNear(id.index);
    impl_->EndPairsOf(id.index);
    if (exitsNow) {
        auto involves = [&](const ContactEvent& e) { return e.a == id || e.b == id; };
        for (const ContactEvent& e : impl_->pendingExits_)
            if (involves(e)) exitsNow->push_back(e);
        std::erase_if(impl_->pendingExits_, involves);
    }
    ColliderRecord& record = impl_->colliders_[id.index];
    const uint32_t body = impl_->BodyOf(id.index);
    if (body != kNone) {
        BodyRecord& owner = impl_->bodies_[body];
        std::erase(owner.colliders, id.index);
        if (owner.mover == id.index) owner.mover = kNone;
        owner.massDirty = true;
    }
    // The slot may be handed out again from here on, so the body's list and all four grids must
    // hold no trace of the index; otherwise they would soon point at an unrelated collider.
    record.alive = false;
    impl_->staticGrid_.Remove(id.index);
    impl_->dynamicGrid_.Remove(id.index);
    impl_->staticTriggerGrid_.Remove(id.index);
    impl_->dynamicTriggerGrid_.Remove(id.index);
    impl_->freeColliders_.push_back(id.index);
}

bool World::IsAlive(ColliderId id) const {
    return impl_->Valid(id);
}

// Disabling ends the touching pairs but keeps the record, its id and its place in the body's list,
// so enabling needs no new registration. The body's mass is stale either way, as UpdateMass skips
// disabled colliders.
void World::SetColliderEnabled(ColliderId id, bool enabled) {
    if (!impl_->Valid(id)) return;
    ColliderRecord& record = impl_->colliders_[id.index];
    if (record.desc.enabled == enabled) return;
    impl_->WakeNear(id.index);
    if (!enabled) impl_->EndPairsOf(id.index);
    record.desc.enabled = enabled;
    if (const uint32_t body = impl_->BodyOf(id.index); body != kNone)
        impl_->bodies_[body].massDirty = true;
    impl_->RefreshCollider(id.index);
    impl_->WakeNear(id.index);
}

bool World::IsColliderEnabled(ColliderId id) const {
    return impl_->Valid(id) && impl_->colliders_[id.index].desc.enabled;
}

void World::SetColliderTrigger(ColliderId id, bool isTrigger) {
    if (!impl_->Valid(id) || impl_->colliders_[id.index].isMover) return;
    if (impl_->colliders_[id.index].desc.isTrigger == isTrigger) return;
    impl_->WakeNear(id.index);
    impl_->colliders_[id.index].desc.isTrigger = isTrigger;
    if (const uint32_t body = impl_->BodyOf(id.index); body != kNone)
        impl_->bodies_[body].massDirty = true;
    impl_->RefreshCollider(id.index);  // files it among the triggers or takes it out
}

void World::SetColliderLayer(ColliderId id, int layer) {
    if (!impl_->Valid(id) || impl_->colliders_[id.index].desc.layer == layer) return;
    impl_->WakeNear(id.index);
    impl_->colliders_[id.index].desc.layer = layer;
    impl_->RefreshCollider(id.index);  // the grids file it under its layer
}

void World::SetColliderShape(ColliderId id, const Shape& shape) {
    if (!impl_->Valid(id) || impl_->colliders_[id.index].isMover) return;
    // Woken at both the old and the new extent: a body resting on the old surface may have to
    // fall, and one beside it may now be touched.
    impl_->WakeNear(id.index);
    impl_->colliders_[id.index].desc.shape = shape;
    if (const uint32_t body = impl_->BodyOf(id.index); body != kNone)
        impl_->bodies_[body].massDirty = true;
    impl_->RefreshCollider(id.index);
    impl_->WakeNear(id.index);
}

void World::SetColliderPose(ColliderId id, const Pose& pose) {
    if (!impl_->Valid(id) || impl_->colliders_[id.index].isMover) return;
    ColliderRecord& record = impl_->colliders_[id.index];
    // On a body the pose is relative, so only a real change shifts mass. Setting the same pose
    // again leaves the computed mass valid.
    if (const uint32_t body = impl_->BodyOf(id.index);
        body != kNone &&
        (record.desc.pose.position != pose.position || record.desc.pose.rotation != pose.rotation))
        impl_->bodies_[body].massDirty = true;
    impl_->WakeNear(id.index);
    record.desc.pose = pose;
    impl_->RefreshCollider(id.index);
    impl_->WakeNear(id.index);
}

// The pose is relative to the new body, or a world pose if that body is not valid. The collider
// leaves its old body's list before it joins the new one, so naming the same body again does not
// list it twice.
void World::SetColliderBody(ColliderId id, BodyId body, const Pose& pose) {
    if (!impl_->Valid(id) || impl_->colliders_[id.index].isMover) return;
    ColliderRecord& record = impl_->colliders_[id.index];
    impl_->WakeNear(id.index);
    if (const uint32_t old = impl_->BodyOf(id.index); old != kNone) {
        std::erase(impl_->bodies_[old].colliders, id.index);
        impl_->bodies_[old].massDirty = true;
    }
    record.desc.body = impl_->Valid(body) ? body : BodyId{};
    record.desc.pose = pose;
    if (record.desc.body.valid()) {
        impl_->bodies_[body.index].colliders.push_back(id.index);
        impl_->bodies_[body.index].massDirty = true;
    }
    impl_->RefreshCollider(id.index);
    impl_->WakeNear(id.index);
}

const ColliderDesc& World::collider(ColliderId id) const {
    return impl_->Valid(id) ? impl_->colliders_[id.index].desc : kNoCollider;
}

Pose World::ColliderWorldPose(ColliderId id) const {
    return impl_->Valid(id) ? impl_->ColliderWorldPose(id.index) : Pose{};
}

BodyId World::AddBody(const BodyDesc& desc) {
    const uint32_t index = impl_->NewBody();
    BodyRecord& body = impl_->bodies_[index];
    body.settings = desc.settings;
    body.pose = desc.pose;
    body.velocity = desc.velocity;
    body.angularVelocity = desc.angularVelocity;
    // Starting from the given pose, not from the record's default, keeps the distance to
    // lastStepPosition at zero until the body moves.
    body.lastStepPosition = desc.pose.position;
    impl_->UpdateMass(body);
    return {index, body.generation};
}

// Removes the body but not its colliders: they stay alive where they stand and become static. A
// mover tied to it only loses the link and keeps its position.
void World::RemoveBody(BodyId id) {
    if (!impl_->Valid(id)) return;
    impl_->WakeBodyAndNeighbours(id.index);
    BodyRecord& body = impl_->bodies_[id.index];
    // A copy, because the body's own list is cleared before the last loop needs the indices.
    const std::vector<uint32_t> colliders = body.colliders;
    for (uint32_t index : colliders) {
        ColliderRecord& record = impl_->colliders_[index];
        // The world pose must be worked out while the link to the living body exists; once
        // desc.body is cleared, the relative pose would be read as a world pose.
        record.desc.pose = impl_->ColliderWorldPose(index);
        record.desc.body = {};
    }
    if (body.mover != kNone) impl_->colliders_[body.mover].desc.body = {};
    body.alive = false;
    body.colliders.clear();
    impl_->freeBodies_.push_back(id.index);
    for (uint32_t index : colliders) impl_->RefreshCollider(index);
}

bool World::IsAlive(BodyId id) const {
    return impl_->Valid(id);
}

const BodySettings& World::bodySettings(BodyId id) const {
    return impl_->Valid(id) ? impl_->bodies_[id.index].settings : kNoBody;
}

// Cheap to call with unchanged settings: neighbours are woken only on a difference, so a sleeping
// body stays asleep. The comparison has to come before the new settings are stored.
void World::SetBodySettings(BodyId id, const BodySettings& settings) {
    if (!impl_->Valid(id)) return;
    BodyRecord& body = impl_->bodies_[id.index];
    // On turning kinematic, movement is measured from here, not from a position remembered from
    // before.
    if (settings.isKinematic && !body.settings.isKinematic)
        body.lastStepPosition = body.pose.position;
    if (!SameSettings(settings, body.settings)) impl_->WakeBodyAndNeighbours(id.index);
    body.settings = settings;
    body.massDirty = true;
}

Pose World::BodyPose(BodyId id) const {
    return impl_->Valid(id) ? impl_->bodies_[id.index].pose : Pose{};
}

// Teleports the body with its colliders and its mover. Velocities are left as they are, and bodies
// are woken around both the old and the new place.
void World::SetBodyPose(BodyId id, const Pose& pose) {
    if (!impl_->Valid(id)) return;
    impl_->WakeBodyAndNeighbours(id.index);
    impl_->bodies_[id.index].pose = {pose.position, glm::normalize(pose.rotation)};
    impl_->RefreshBodyColliders(id.index);
    impl_->WakeBodyAndNeighbours(id.index);
}

glm::vec3 World::Velocity(BodyId id) const {
    if (!impl_->Valid(id)) return glm::vec3(0.0f);
    const BodyRecord& body = impl_->bodies_[id.index];
    // A kinematic body reports kinematicVelocity. What SetVelocity stores meanwhile is kept in
    // velocity and shows only once the body is dynamic.
    return body.settings.isKinematic ? body.kinematicVelocity : body.velocity;
}

void World::SetVelocity(BodyId id, const glm::vec3& velocity) {
    if (!impl_->Valid(id)) return;
    impl_->WakeBody(id.index);
    impl_->bodies_[id.index].velocity = velocity;
}

glm::vec3 World::AngularVelocity(BodyId id) const {
    return impl_->Valid(id) ? impl_->bodies_[id.index].angularVelocity : glm::vec3(0.0f);
}

void World::SetAngularVelocity(BodyId id, const glm::vec3& angularVelocity) {
    if (!impl_->Valid(id)) return;
    impl_->WakeBody(id.index);
    impl_->bodies_[id.index].angularVelocity = angularVelocity;
}

// Only gathers the input in the body's accumulators, so Velocity does not show it when this
// returns. An impulse of 10 on 2 kg adds 5 m/s to deltaVelocity, a VelocityChange of 10 adds 10
// m/s whatever the mass.
void World::AddForce(BodyId id, const glm::vec3& force, ForceMode mode) {
    if (!impl_->Valid(id)) return;
    BodyRecord& body = impl_->bodies_[id.index];
    if (body.settings.isKinematic) return;
    impl_->WakeBody(id.index);
    // Computed from the settings, as body.inverseMass may be out of date while massDirty is set.
    const float inverseMass = 1.0f / std::max(body.settings.mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            body.force += force;
            break;
        case ForceMode::Acceleration:
            body.acceleration += force;
            break;
        case ForceMode::Impulse:
            body.deltaVelocity += force * inverseMass;
            break;
        case ForceMode::VelocityChange:
            body.deltaVelocity += force;
            break;
    }
}

glm::vec3 World::CenterOfMass(BodyId id) const {
    if (!impl_->Valid(id)) return glm::vec3(0.0f);
    BodyRecord& body = impl_->bodies_[id.index];
    // The centre is worked out on demand here, so that a query between steps sees colliders added
    // or changed since the last update.
    if (body.massDirty) impl_->UpdateMass(body);
    return body.center();
}

bool World::IsAwake(BodyId id) const {
    return impl_->Valid(id) && !impl_->bodies_[id.index].asleep;
}

void World::WakeUp(BodyId id) {
    if (impl_->Valid(id)) impl_->WakeBody(id.index);
}

ColliderId World::AddMover(const MoverDesc& desc) {
    const uint32_t index = impl_->NewCollider();
    ColliderRecord& record = impl_->colliders_[index];
    record.isMover = true;
    record.mover.settings = desc.settings;
    record.mover.position = desc.position;
    record.desc.enabled = desc.enabled;
    record.desc.layer = desc.layer;
    record.desc.userData = desc.userData;
    impl_->RefreshCollider(index);
    impl_->WakeNear(index);
    const ColliderId id = impl_->IdOf(index);
    // Linked through SetMoverBody rather than by filling in desc.body, because the body also needs
    // its link back to the mover.
    if (impl_->Valid(desc.body)) SetMoverBody(id, desc.body);
    return id;
}

void World::SetMoverBody(ColliderId mover, BodyId body) {
    if (!impl_->Valid(mover) || !impl_->colliders_[mover.index].isMover) return;
    ColliderRecord& record = impl_->colliders_[mover.index];
    // The old body is released only if it still names this mover; another mover may have taken its
    // place.
    if (const uint32_t old = impl_->BodyOf(mover.index);
        old != kNone && impl_->bodies_[old].mover == mover.index) {
        impl_->bodies_[old].mover = kNone;
        impl_->WakeBody(old);
    }
    record.desc.body = impl_->Valid(body) ? body : BodyId{};
    if (record.desc.body.valid()) {
        impl_->WakeBodyAndNeighbours(body.index);
        BodyRecord& carried = impl_->bodies_[body.index];
        carried.mover = mover.index;
        // The body jumps to the mover, not the other way round. RefreshBodyColliders copies the
        // body's position to the mover, so without this line the mover would be pulled to wherever
        // the body was.
        carried.pose.position = record.mover.position;
        impl_->RefreshBodyColliders(body.index);
        impl_->WakeBodyAndNeighbours(body.index);
        return;
    }
    impl_->RefreshCollider(mover.index);
}

const MoverSettings& World::moverSettings(ColliderId mover) const {
    return impl_->Valid(mover) && impl_->colliders_[mover.index].isMover
               ? impl_->colliders_[mover.index].mover.settings
               : kNoMover;
}

void World::SetMoverSettings(ColliderId mover, const MoverSettings& settings) {
    if (!impl_->Valid(mover) || !impl_->colliders_[mover.index].isMover) return;
    impl_->WakeNear(mover.index);
    impl_->colliders_[mover.index].mover.settings = settings;
    impl_->RefreshCollider(mover.index);
    impl_->WakeNear(mover.index);
}

glm::vec3 World::MoverPosition(ColliderId mover) const {
    return impl_->Valid(mover) ? impl_->colliders_[mover.index].mover.position : glm::vec3(0.0f);
}

void World::SetMoverPosition(ColliderId mover, const glm::vec3& position) {
    if (!impl_->Valid(mover) || !impl_->colliders_[mover.index].isMover) return;
    impl_->WakeNear(mover.index);
    impl_->colliders_[mover.index].mover.position = position;
    if (const uint32_t body = impl_->BodyOf(mover.index); body != kNone) {
        // The body's pose comes first for the same reason as in SetMoverBody: the refresh copies
        // it back to the mover.
        impl_->bodies_[body].pose.position = position;
        impl_->RefreshBodyColliders(body);
    } else {
        impl_->RefreshCollider(mover.index);
    }
    impl_->WakeNear(mover.index);
}

// The flags of this move are kept in the record, where IsGrounded and LastCollisionFlags read them
// until the next move.
unsigned World::Move(ColliderId mover, const glm::vec3& displacement) {
    if (!impl_->Valid(mover) || !impl_->colliders_[mover.index].isMover) return kCollidedNone;
    MoverState& state = impl_->colliders_[mover.index].mover;
    state.flags = impl_->MoveMover(mover.index, displacement, nullptr);
    return state.flags;
}

// Moves with gravity: speed.y is ignored and the vertical speed builds up in fallSpeed from call
// to call. With gravity -10 and dt 0.02 the first call reaches -0.2 m/s and moves down 0.004 m.
// Standing on ground, this small push is what makes the move report contact below.
bool World::SimpleMove(ColliderId mover, const glm::vec3& speed, float dt) {
    if (!impl_->Valid(mover) || !impl_->colliders_[mover.index].isMover) return false;
    MoverState& state = impl_->colliders_[mover.index].mover;
    state.fallSpeed += impl_->settings_.gravity.y * dt;
    const unsigned flags = Move(mover, glm::vec3(speed.x * dt, state.fallSpeed * dt, speed.z * dt));
    MoverState& after = impl_->colliders_[mover.index].mover;
    // Without this reset, fallSpeed would grow while the mover stands, and it would drop at full
    // speed on leaving a ledge.
    if ((flags & kCollidedBelow) && after.fallSpeed < 0.0f) after.fallSpeed = 0.0f;
    if ((flags & kCollidedAbove) && after.fallSpeed > 0.0f) after.fallSpeed = 0.0f;
    return (flags & kCollidedBelow) != 0;
}

bool World::IsGrounded(ColliderId mover) const {
    return impl_->Valid(mover) &&
           (impl_->colliders_[mover.index].mover.flags & kCollidedBelow) != 0;
}

unsigned World::LastCollisionFlags(ColliderId mover) const {
    return impl_->Valid(mover) ? impl_->colliders_[mover.index].mover.flags : kCollidedNone;
}

bool World::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    uint32_t layerMask, QueryTriggers triggers, RaycastHit* hit) const {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN distance is refused as well as a negative one.
    if (length < 1e-12f || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 unit = direction / length;
    // The buffer is reused by each ray on this world, RaycastAll included, so although the method
    // is const, rays must run one at a time.
    std::vector<uint32_t>& candidates = impl_->scratchRay_;
    candidates.clear();
    impl_->RayCandidates(origin, unit, maxDistance, candidates);
    RaycastHit best;
    bool found = false;
    float reach = maxDistance;
    for (uint32_t index : candidates) {
        RaycastHit candidate;
        if (!impl_->RayTest(index, origin, unit, reach, layerMask, triggers, candidate)) continue;
        if (found && candidate.distance >= best.distance) continue;
        best = candidate;
        // Each hit shortens the reach for the remaining candidates. At equal distances the first
        // one found is kept.
        reach = candidate.distance;
        found = true;
    }
    if (found && hit) *hit = best;
    return found;
}

std::vector<RaycastHit> World::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, uint32_t layerMask,
                                          QueryTriggers triggers) const {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (length < 1e-12f || !(maxDistance >= 0.0f)) return hits;
    const glm::vec3 unit = direction / length;
    std::vector<uint32_t>& candidates = impl_->scratchRay_;
    candidates.clear();
    impl_->RayCandidates(origin, unit, maxDistance, candidates);
    for (uint32_t index : candidates) {
        RaycastHit hit;
        if (impl_->RayTest(index, origin, unit, maxDistance, layerMask, triggers, hit))
            hits.push_back(hit);
    }
    // Equal distances are ordered by collider index, so the result does not depend on the order in
    // which the grids gave the candidates.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider.index < y.collider.index;
    });
    return hits;
}

void World::Step(float dt) {
    impl_->Step(dt);
}

const std::vector<ContactEvent>& World::events() const {
    // This is the world's own list, not a copy, so later changes to it show through the reference.
    return impl_->events_;
}

void World::AppendDebugLines(std::vector<DebugLine>& out) const {
    impl_->AppendDebugLines(out);
}

}  // namespace engine::physics
