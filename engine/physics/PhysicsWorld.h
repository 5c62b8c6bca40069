#pragma once
// PhysicsWorld: the engine service that runs physics::World for the scene.
//
// Install it once per engine (PhysicsWorld::Install). In every fixed step, after
// the components' FixedUpdate (FramePhase::FixedStepPhysics), it:
//  1. reads the transforms: rigid bodies moved by gameplay are teleported (that is
//     how kinematic bodies move), colliders take the world pose and scale of
//     their objects, characters moved by gameplay are placed anew;
//  2. steps the world by the fixed step;
//  3. writes the poses of dynamic bodies back to their transforms;
//  4. calls the callbacks: OnTriggerEnter / Stay / Exit and OnCollisionEnter, on
//     every component of the collider's object and, when the collider sits on a
//     child of its rigid body, of the body's object too. Components of inactive
//     objects get nothing; disabled components do get them (so a callback can
//     switch its component on). Order: exits of colliders switched off since the
//     last step, then one event per touching pair in a stable order; enter on the
//     first step, stay on each later step, exit on the first step apart.
// A collider being destroyed reports its exits at once, while it still exists.
//
// Field changes (sizes, centre, isTrigger, layer, body settings) take effect at the
// next step; queries and moves made before it see new colliders and bodies with
// the fields they had by then (a collider set up right after AddComponent works).
#include <cstdint>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tags.h"
#include "engine/physics/World.h"

namespace engine {

class CharacterController;
class Collider;
class Component;
class Engine;
class GameObject;
class PhysicsCallbacks;
class Rigidbody;
class Transform;

/// All layers but "Ignore Raycast" (layer 2): what a ray tests when no mask is given.
constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);

struct RaycastHit {
    /// World point where the ray enters the collider.
    glm::vec3 point{0.0f};
    /// Outward surface normal there.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Metres from the ray's origin.
    float distance = 0.0f;
    /// The collider hit (alive until the end of the frame at least).
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

class PhysicsWorld {
public:
    PhysicsWorld(Engine& engine, const physics::WorldSettings& settings);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Creates the world, provides it as the engine's PhysicsWorld service and adds its
    /// step to FramePhase::FixedStepPhysics.
    static PhysicsWorld& Install(Engine& engine, const physics::WorldSettings& settings = {});

    physics::World& world() { return world_; }
    const physics::World& world() const { return world_; }

    /// One physics step (what the installed system runs in each fixed step).
    void Step();

    /// Nearest collider hit by the ray within maxDistance metres on the layers of `mask`.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                 float maxDistance, LayerMask mask = kDefaultRaycastLayers,
                 physics::QueryTriggers triggers = physics::QueryTriggers::Ignore);
    /// Every collider hit, nearest first.
    std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
        LayerMask mask = kDefaultRaycastLayers,
        physics::QueryTriggers triggers = physics::QueryTriggers::Ignore);

    /// Outlines of every collider as it stands now (for a debug view).
    std::vector<physics::DebugLine> DebugLines() const;

private:
    friend class Collider;
    friend class CharacterController;
    friend class Rigidbody;

    /// The PhysicsCallbacks components of one object, as its component list stood at
    /// `revision` (kept until the list changes, so a contact does not search it again).
    struct Listener {
        Ref<Component> component;
        PhysicsCallbacks* callbacks = nullptr;
    };
    using Listeners = std::vector<Listener>;
    struct ListenerCache {
        uint64_t object = 0;  // instance id of the object they were gathered from; 0: none yet
        uint32_t revision = 0;
        std::shared_ptr<const Listeners> listeners;  // replaced, never changed in place
    };
    struct ColliderEntry {
        Collider* collider = nullptr;  // removed from the map before the component goes
        uint64_t key = 0;
        bool mover = false;
        physics::Shape shape;
        physics::Pose pose;  // world pose (static) or pose relative to its body
        physics::BodyId body;
        int layer = 0;
        bool isTrigger = false;
        physics::MoverSettings moverSettings;
        glm::vec3 moverPosition{0.0f};  // the transform's position after the last move
        ListenerCache ownListeners, bodyListeners;  // its object's and its body object's
    };
    struct BodyEntry {
        Rigidbody* rigidbody = nullptr;
        physics::BodySettings settings;
    };

    // Registration, called by the components.
    void Enable(Collider& collider);
    void Disable(Collider& collider, bool dying);
    void Enable(Rigidbody& rigidbody);
    void Disable(Rigidbody& rigidbody);
    /// Places the character where its transform is and applies its current settings
    /// (after bringing in what was added since the last step).
    void SyncMover(CharacterController& controller);
    void SyncMoverOnly(CharacterController& controller);
    void AfterMove(CharacterController& controller);

    /// Brings colliders and bodies added since the last step in line with their fields.
    void SyncIfAdded();
    void SyncAll();
    void SyncBodies();
    void SyncCollider(ColliderEntry& entry);
    void WriteBack();
    void Dispatch(const std::vector<physics::ContactEvent>& events);
    /// Calls `call` on every PhysicsCallbacks component of the collider's object and,
    /// when its rigid body sits on another object, of that one too; inactive and dying
    /// objects and dying components are skipped.
    template <class Call>
    void Deliver(ColliderEntry& side, const Call& call);
    /// The listeners `target` has now (gathered again only when its components changed).
    std::shared_ptr<const Listeners> ListenersOf(GameObject& target, ListenerCache& cache) const;
    bool Listens(const Component& component) const;
    /// Files a registered entry under its world index, for Find.
    void Index(ColliderEntry& entry, uint64_t key);
    /// The collider registered under `key` that the world knows as `id`, or nullptr.
    Collider* Find(physics::ColliderId id, uint64_t key) const;
    ColliderEntry* FindEntry(physics::ColliderId id, uint64_t key) const;
    RaycastHit ToHit(const physics::RaycastHit& hit) const;

    Engine& engine_;
    physics::World world_;
    uint64_t nextKey_ = 1;
    bool added_ = false;                           // something was added since the last full sync
    std::map<uint64_t, ColliderEntry> colliders_;  // in the order they were enabled
    std::map<uint64_t, BodyEntry> bodies_;
    std::vector<ColliderEntry*> byIndex_;  // by world collider index (map nodes stay put)
    mutable std::unordered_map<const std::type_info*, bool> listenerTypes_;
};

}  // namespace engine
