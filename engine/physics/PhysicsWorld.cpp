/*
 * Links engine components to the simulation in world_. Components register under a key, which
 * travels as user data and comes back in events and hits. Each fixed step sends transforms and
 * settings in, steps the simulation, writes body poses back and then delivers contact events to
 * listeners. Entries remember the values last sent, so only differences go to the simulation.
 * Between steps, an added component triggers a full sync before the next query or character move.
 */
#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Exact comparison is intended: the stored pose is the one last sent or read back, so any
// difference means a change.
bool SamePose(const physics::Pose& a, const physics::Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

bool SameShape(const physics::Shape& a, const physics::Shape& b) {
    return a.type == b.type && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfHeight == b.halfHeight;
}

bool SameSettings(const physics::BodySettings& a, const physics::BodySettings& b) {
    return a.mass == b.mass && a.useGravity == b.useGravity && a.drag == b.drag &&
           a.angularDrag == b.angularDrag && a.isKinematic == b.isKinematic &&
           a.freezeRotation == b.freezeRotation;
}

bool SameSettings(const physics::MoverSettings& a, const physics::MoverSettings& b) {
    return a.height == b.height && a.radius == b.radius && a.center == b.center &&
           a.skinWidth == b.skinWidth && a.stepOffset == b.stepOffset &&
           a.slopeLimit == b.slopeLimit;
}

physics::Pose TransformPose(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Needs a hit with a collider, whereas rigidbody() also accepts one without.
Transform& RaycastHit::transform() const {
    return collider->transform();
}

PhysicsWorld::PhysicsWorld(Engine& engine, const physics::WorldSettings& settings)
    : engine_(engine), world_(settings) {}

PhysicsWorld& PhysicsWorld::Install(Engine& engine, const physics::WorldSettings& settings) {
    auto world = std::make_shared<PhysicsWorld>(engine, settings);
    engine.Provide<PhysicsWorld>(world);
    // The system holds only a weak reference, so it does not keep a replaced world alive; once the
    // last owner lets go, the callback does nothing.
    std::weak_ptr<PhysicsWorld> weak = world;
    engine.AddSystem(FramePhase::FixedStepPhysics, [weak] {
        if (auto live = weak.lock()) live->Step();
    });
    return *world;
}

// ---- Registration -----------------------------------------------------------------

void PhysicsWorld::Enable(Collider& collider) {
    // A key that is not 0 means the collider was only switched off, so its registration is used
    // again.
    if (collider.link_.key != 0) {
        world_.SetColliderEnabled(collider.link_.id, true);
        SyncCollider(colliders_.at(collider.link_.key));  // it may have moved while off
        return;
    }
    // Makes the next ray cast or character move sync everything first, so it does not have to wait
    // for a step to see the newcomer.
    added_ = true;
    const uint64_t key = nextKey_++;
    ColliderEntry& entry = colliders_[key];
    entry.collider = &collider;
    collider.link_.key = key;
    if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
        entry.mover = true;
        physics::MoverDesc desc;
        desc.position = controller->transform().position();
        desc.settings = controller->ScaledSettings();
        desc.layer = controller->gameObject().layer;
        desc.userData = key;
        collider.link_.id = world_.AddMover(desc);
        Index(entry, key);
        // Records what the simulation was given, so the next sync sends only what has changed
        // since.
        entry.moverPosition = desc.position;
        entry.moverSettings = desc.settings;
        entry.layer = desc.layer;
        return;
    }
    physics::ColliderDesc desc;
    desc.userData = key;
    // The shape sent here is the entry's initial one, so entry and simulation agree; SyncCollider
    // then sends the real shape, pose, body, layer and trigger flag where they differ.
    desc.shape = entry.shape;
    collider.link_.id = world_.AddCollider(desc);
    Index(entry, key);
    SyncCollider(entry);
}

// byIndex_ points at the entries inside colliders_, so that container must keep them at a fixed
// address while it grows.
void PhysicsWorld::Index(ColliderEntry& entry, uint64_t key) {
    entry.key = key;
    const uint32_t index = entry.collider->link_.id.index;
    if (index >= byIndex_.size()) byIndex_.resize(index + 1, nullptr);
    byIndex_[index] = &entry;
}

// Switching off keeps the key, the entry and the simulation's collider. Dying removes all three,
// and a second call then finds key 0 and returns, as when OnDestroy follows OnDisable.
void PhysicsWorld::Disable(Collider& collider, bool dying) {
    const uint64_t key = collider.link_.key;
    if (key == 0) return;
    if (!dying) {
        world_.SetColliderEnabled(collider.link_.id, false);
        return;
    }
    std::vector<physics::ContactEvent> exits;
    world_.RemoveCollider(collider.link_.id, &exits);
    // The entry must also still be indexed at this point, because Dispatch skips events whose
    // colliders FindEntry cannot find.
    Dispatch(exits);  // while the dying collider still exists
    // Callbacks have just run and may have registered other colliders; the slot is emptied only if
    // it still holds this key.
    if (const uint32_t index = collider.link_.id.index;
        index < byIndex_.size() && byIndex_[index] && byIndex_[index]->key == key)
        byIndex_[index] = nullptr;
    colliders_.erase(key);
    collider.link_.Reset();
}

void PhysicsWorld::Enable(Rigidbody& rigidbody) {
    if (rigidbody.link_.key != 0) return;
    added_ = true;
    const uint64_t key = nextKey_++;
    physics::BodyDesc desc;
    desc.pose = TransformPose(rigidbody.transform());
    desc.settings = rigidbody.settings();
    // Carries over the velocities set before registration or saved by the last Disable.
    desc.velocity = rigidbody.velocity_;
    desc.angularVelocity = rigidbody.angularVelocity_;
    rigidbody.link_.id = world_.AddBody(desc);
    rigidbody.link_.key = key;
    // Without this the next SyncBodies would take the starting pose for a move made by gameplay.
    rigidbody.link_.written = desc.pose;
    bodies_[key] = {&rigidbody, desc.settings};
}

void PhysicsWorld::Disable(Rigidbody& rigidbody) {
    if (rigidbody.link_.key == 0) return;
    // The velocities must be read before RemoveBody, while the id still names a body; a later
    // Enable starts from them.
    rigidbody.velocity_ = world_.Velocity(rigidbody.link_.id);
    rigidbody.angularVelocity_ = world_.AngularVelocity(rigidbody.link_.id);
    world_.RemoveBody(rigidbody.link_.id);
    bodies_.erase(rigidbody.link_.key);
    rigidbody.link_.Reset();
}

// ---- Transforms in and out ------------------------------------------------------------

void PhysicsWorld::SyncMover(CharacterController& controller) {
    // Lets the character meet objects added since the last sync. SyncCollider calls SyncMoverOnly
    // instead, as it needs just this one controller brought up to date.
    SyncIfAdded();
    SyncMoverOnly(controller);
}

void PhysicsWorld::SyncMoverOnly(CharacterController& controller) {
    ColliderEntry& entry = colliders_.at(controller.link_.key);
    const physics::ColliderId id = controller.link_.id;
    const physics::MoverSettings settings = controller.ScaledSettings();
    if (!SameSettings(settings, entry.moverSettings)) {
        world_.SetMoverSettings(id, settings);
        entry.moverSettings = settings;
    }
    if (const int layer = controller.gameObject().layer; layer != entry.layer) {
        world_.SetColliderLayer(id, layer);
        entry.layer = layer;
    }
    // Only a Rigidbody on the controller's own object is linked; one found on a parent yields the
    // invalid id, the same as none.
    Rigidbody* carried = controller.attachedRigidbody();
    const physics::BodyId body = carried && &carried->gameObject() == &controller.gameObject()
                                     ? carried->link_.id
                                     : physics::BodyId{};
    if (!(body == entry.body)) {
        world_.SetMoverBody(id, body);
        entry.body = body;
    }
    const glm::vec3 position = controller.transform().position();
    // AfterMove stores the position it wrote, so a difference here means something else moved the
    // object.
    if (position != entry.moverPosition) {
        world_.SetMoverPosition(id, position);
        entry.moverPosition = position;
    }
}

void PhysicsWorld::AfterMove(CharacterController& controller) {
    ColliderEntry& entry = colliders_.at(controller.link_.key);
    controller.transform().SetPosition(world_.MoverPosition(controller.link_.id));
    // Read back from the transform instead of the simulation: if the transform returns a slightly
    // rounded value, the exact comparison in SyncMoverOnly would otherwise see a move.
    entry.moverPosition = controller.transform().position();
}

void PhysicsWorld::SyncBodies() {
    for (auto& [key, entry] : bodies_) {
        Rigidbody& rigidbody = *entry.rigidbody;
        const physics::BodySettings settings = rigidbody.settings();
        if (!SameSettings(settings, entry.settings)) {
            world_.SetBodySettings(rigidbody.link_.id, settings);
            entry.settings = settings;
        }
        const physics::Pose now = TransformPose(rigidbody.transform());
        // An untouched transform still equals what WriteBack stored, so the simulation's own pose
        // is not overwritten.
        if (!SamePose(now, rigidbody.link_.written)) {
            world_.SetBodyPose(rigidbody.link_.id, now);  // moved by gameplay
            rigidbody.link_.written = now;
        }
    }
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    if (entry.mover) {
        SyncMoverOnly(static_cast<CharacterController&>(collider));
        return;
    }
    const physics::ColliderId id = collider.link_.id;
    const glm::mat4 m = collider.transform().LocalToWorld();
    // The first three columns of the matrix are the object's axes times their scale: a column (0,
    // 2, 0) gives scale 2 and axis (0, 1, 0).
    glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                    glm::length(glm::vec3(m[2])));
    glm::mat3 axes(1.0f);
    // An axis scaled to nearly nothing keeps its identity column, which avoids a division by zero.
    for (int k = 0; k < 3; ++k)
        if (scale[k] > 1e-12f) axes[k] = glm::vec3(m[k]) / scale[k];
    physics::Pose pose{glm::vec3(m * glm::vec4(collider.center, 1.0f)),
                       glm::normalize(glm::quat_cast(axes))};

    Rigidbody* rigidbody = collider.attachedRigidbody();
    const physics::BodyId body = rigidbody ? rigidbody->link_.id : physics::BodyId{};
    // A collider on a body is placed relative to that body. With an unrotated body at (10, 0, 0),
    // a collider at (12, 1, 0) gets the local position (2, 1, 0).
    if (body.valid()) {
        const physics::Pose base = world_.BodyPose(body);
        const glm::quat inverse = glm::inverse(base.rotation);
        pose = {inverse * (pose.position - base.position), glm::normalize(inverse * pose.rotation)};
    }
    // A change of body also changes the space the pose is measured in, so both are sent together;
    // the pose is sent alone only while the body stays the same.
    if (!(body == entry.body)) {
        world_.SetColliderBody(id, body, pose);
        entry.body = body;
        entry.pose = pose;
    } else if (!SamePose(pose, entry.pose)) {
        world_.SetColliderPose(id, pose);
        entry.pose = pose;
    }
    const physics::Shape shape = collider.ScaledShape(scale);
    if (!SameShape(shape, entry.shape)) {
        world_.SetColliderShape(id, shape);
        entry.shape = shape;
    }
    if (const int layer = collider.gameObject().layer; layer != entry.layer) {
        world_.SetColliderLayer(id, layer);
        entry.layer = layer;
    }
    if (collider.isTrigger != entry.isTrigger) {
        world_.SetColliderTrigger(id, collider.isTrigger);
        entry.isTrigger = collider.isTrigger;
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& [key, entry] : bodies_) {
        Rigidbody& rigidbody = *entry.rigidbody;
        // The transform of a kinematic body stays under gameplay's control, so the simulation does
        // not write to it.
        if (rigidbody.isKinematic) continue;
        const physics::Pose pose = world_.BodyPose(rigidbody.link_.id);
        Transform& transform = rigidbody.transform();
        transform.SetPosition(pose.position);
        transform.SetRotation(pose.rotation);
        // Stores the pose as the transform returns it, so rounding on the way through is not
        // mistaken for a gameplay move in SyncBodies.
        rigidbody.link_.written = TransformPose(transform);
    }
}

// ---- The step -----------------------------------------------------------------------

void PhysicsWorld::SyncIfAdded() {
    // Only an addition causes a sync here. A registered object that merely moved is seen at its
    // last synced pose until the next sync.
    if (added_) SyncAll();
}

void PhysicsWorld::SyncAll() {
    added_ = false;
    // Bodies go first: SyncCollider measures against the body pose held by the simulation, and an
    // outdated one would give a wrong local offset.
    SyncBodies();
    // Switched-off colliders are passed over; Enable syncs them when they return.
    for (auto& [key, entry] : colliders_)
        if (entry.collider->IsActiveAndEnabled()) SyncCollider(entry);
}

// Transforms are written back before the callbacks run, so listeners find objects where the step
// left them.
void PhysicsWorld::Step() {
    SyncAll();
    world_.Step(engine_.time().fixedDeltaTime);
    WriteBack();
    // A copy, because callbacks can add, move or remove things in the simulation while the events
    // are being read.
    const std::vector<physics::ContactEvent> events = world_.events();
    Dispatch(events);
}

// The key must match as well as the index, so an id left from a removed collider does not find
// whichever entry now uses its slot.
PhysicsWorld::ColliderEntry* PhysicsWorld::FindEntry(physics::ColliderId id, uint64_t key) const {
    if (id.index >= byIndex_.size()) return nullptr;
    ColliderEntry* entry = byIndex_[id.index];
    return entry && entry->key == key ? entry : nullptr;
}

Collider* PhysicsWorld::Find(physics::ColliderId id, uint64_t key) const {
    const ColliderEntry* entry = FindEntry(id, key);
    return entry ? entry->collider : nullptr;
}

bool PhysicsWorld::Listens(const Component& component) const {
    // Whether a class derives from PhysicsCallbacks never changes: ask once per class.
    const std::type_info* type = &typeid(component);
    auto known = listenerTypes_.find(type);
    if (known == listenerTypes_.end())
        known = listenerTypes_.emplace(type, dynamic_cast<const PhysicsCallbacks*>(&component))
                    .first;
    return known->second;
}

std::shared_ptr<const PhysicsWorld::Listeners> PhysicsWorld::ListenersOf(
    GameObject& target, ListenerCache& cache) const {
    // The object is compared as well as the revision, because a collider's body, and with it the
    // target, can change between events.
    if (cache.object == target.InstanceId() && cache.revision == target.componentsRevision())
        return cache.listeners;
    // Builds a new list instead of editing the cached one, which a Deliver further up the call
    // stack may still be walking through.
    auto listeners = std::make_shared<Listeners>();
    for (const auto& component : target.components())
        if (Listens(*component))
            listeners->push_back(
                {Ref<Component>(component.get()), dynamic_cast<PhysicsCallbacks*>(component.get())});
    cache = {target.InstanceId(), target.componentsRevision(), listeners};
    return listeners;
}

template <class Call>
void PhysicsWorld::Deliver(ColliderEntry& side, const Call& call) {
    Collider& collider = *side.collider;
    GameObject* targets[2] = {&collider.gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, so its listeners
    // are not called twice for one event.
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    ListenerCache* caches[2] = {&side.ownListeners, &side.bodyListeners};
    for (int t = 0; t < 2; ++t) {
        GameObject* target = targets[t];
        if (!target || !target->activeInHierarchy() || target->IsDestroyPending()) continue;
        // The listeners as the object has them now, held here: a callback may change the
        // object's components or remove this collider (and its cache) altogether.
        const std::shared_ptr<const Listeners> listeners = ListenersOf(*target, *caches[t]);
        // Each listener's reference is checked just before its call, as the callback pointer
        // beside it is usable only while the component lives.
        for (const Listener& listener : *listeners) {
            // A listener destroyed by an earlier callback hears nothing more.
            const Component* component = listener.component.get();
            if (!component || component->IsDestroyPending()) continue;
            call(*listener.callbacks);
        }
    }
}

void PhysicsWorld::Dispatch(const std::vector<physics::ContactEvent>& events) {
    using Type = physics::ContactEventType;
    for (const physics::ContactEvent& e : events) {
        ColliderEntry* a = FindEntry(e.a, e.userDataA);
        ColliderEntry* b = FindEntry(e.b, e.userDataB);
        // An earlier callback may have removed either collider; its events left in this list are
        // then dropped.
        if (!a || !b) continue;
        // A callback of the first side may destroy either collider; the removal reports
        // the pair's exit at once, so the second side then hears nothing more of this event.
        auto bothAlive = [&] { return FindEntry(e.a, e.userDataA) && FindEntry(e.b, e.userDataB); };
        switch (e.type) {
            case Type::TriggerEnter:
            case Type::TriggerStay:
            case Type::TriggerExit: {
                auto hook = [type = e.type](PhysicsCallbacks& c, Collider& with) {
                    if (type == Type::TriggerEnter) c.OnTriggerEnter(with);
                    if (type == Type::TriggerStay) c.OnTriggerStay(with);
                    if (type == Type::TriggerExit) c.OnTriggerExit(with);
                };
                // Both colliders are taken before the first Deliver, since a callback there may
                // erase the entries. The second Deliver touches them only after bothAlive has
                // found both again.
                Collider& colliderA = *a->collider;
                Collider& colliderB = *b->collider;
                Deliver(*a, [&](PhysicsCallbacks& c) { hook(c, colliderB); });
                if (bothAlive()) Deliver(*b, [&](PhysicsCallbacks& c) { hook(c, colliderA); });
                break;
            }
            case Type::CollisionEnter:
            case Type::CollisionStay:
            case Type::CollisionExit: {
                Collider* colliderA = a->collider;
                Collider* colliderB = b->collider;
                // The event's normal points from b to a, and its velocity is a's minus b's. If a
                // falls at (0, -5, 0) onto a resting b, a's listeners receive (0, 5, 0) and b's
                // receive (0, -5, 0), each being the other side minus their own.
                const Collision forA{colliderB, colliderB->attachedRigidbody(), e.point, e.normal,
                                     -e.relativeVelocity};
                const Collision forB{colliderA, colliderA->attachedRigidbody(), e.point,
                                     -e.normal, e.relativeVelocity};
                auto hook = [type = e.type](PhysicsCallbacks& c, const Collision& collision) {
                    if (type == Type::CollisionEnter) c.OnCollisionEnter(collision);
                    if (type == Type::CollisionStay) c.OnCollisionStay(collision);
                    if (type == Type::CollisionExit) c.OnCollisionExit(collision);
                };
                Deliver(*a, [&](PhysicsCallbacks& c) { hook(c, forA); });
                if (bothAlive()) Deliver(*b, [&](PhysicsCallbacks& c) { hook(c, forB); });
                break;
            }
        }
    }
}

// ---- Queries -----------------------------------------------------------------------------

RaycastHit PhysicsWorld::ToHit(const physics::RaycastHit& hit) const {
    // The collider comes out as nullptr if the hit's id and key no longer match an entry.
    return {hit.point, hit.normal, hit.distance, Find(hit.collider, hit.userData)};
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask mask, physics::QueryTriggers triggers) {
    SyncIfAdded();
    physics::RaycastHit found;
    if (!world_.Raycast(origin, direction, maxDistance, mask, triggers, &found)) return false;
    // On a miss the caller's hit stays untouched, and a null pointer is accepted when only the
    // answer matters.
    if (hit) *hit = ToHit(found);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask, physics::QueryTriggers triggers) {
    // One sync before the cast serves all the hits, which keep the order the simulation returned
    // them in.
    SyncIfAdded();
    std::vector<RaycastHit> hits;
    for (const physics::RaycastHit& hit :
         world_.RaycastAll(origin, direction, maxDistance, mask, triggers))
        hits.push_back(ToHit(hit));
    return hits;
}

// Does not sync first, so the lines show the simulation as of its last sync or step, not
// transforms changed since.
std::vector<physics::DebugLine> PhysicsWorld::DebugLines() const {
    std::vector<physics::DebugLine> lines;
    world_.AppendDebugLines(lines);
    return lines;
}

}  // namespace engine
