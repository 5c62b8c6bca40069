#pragma once
// physics::World: a small, exact and deterministic 3D physics world over glm,
// usable on its own (the component layer in PhysicsWorld.h drives it from the
// scene). Units: metres, seconds, kilograms; +Y is up.
//
// ---- What lives in it ---------------------------------------------------------
//  Colliders  box, sphere or capsule; solid or trigger; enabled flag; a layer
//             0..31 filtered by a 32 × 32 collision matrix. A collider without a
//             body is static (kept in a uniform grid); one attached to a body
//             moves with it.
//  Bodies     rigid bodies with mass, gravity, drag, kinematic flag, velocity,
//             angular velocity, frozen rotation and forces (see ForceMode).
//  Movers     capsule character movers (colliders too): Move collides and slides
//             along solid colliders, climbs steps, pushes nothing.
//
// ---- One Step(dt) ---------------------------------------------------------------
//  1. Velocities: gravity, accumulated forces and velocity changes, drag.
//  2. Contacts of dynamic bodies (with statics, other bodies, kinematic bodies
//     and movers) solved with impulses (little restitution, some friction).
//  3. Positions integrated; a body moving farther in a step than half its size
//     is swept (no tunnelling of small fast bodies through thin walls); then
//     overlaps are pushed apart.
//  4. Events: exits of colliders disabled or removed since the last step come
//     first; then, per pair in a stable order, enter on the first step the pair
//     touches, stay on each later step it still does, exit on the first step it
//     no longer does.
//  5. Sleep: a dynamic body slower than the sleep speeds for sleepTime falls
//     asleep. A sleeping body does not move and costs (almost) nothing; its pairs
//     keep their stay events. It wakes when a force, a velocity or a pose is given
//     to it, when a moving body is about to touch it, and when a collider, a
//     kinematic body or a mover near it moves, changes or goes away.
//
// ---- Which pairs report ----------------------------------------------------------
//  Triggers: a trigger and any other enabled collider that overlap, when at
//  least one of the two belongs to a body (kinematic too) or is a mover.
//  Collisions: two solid colliders in contact when at least one belongs to a
//  dynamic (non-kinematic) body. Colliders of one body never pair with each
//  other. The collision matrix filters both.
//
// Everything runs in a fixed order on floats: the same calls give the same
// results, bit for bit.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine::physics {

class WorldImpl;

/// Handle to a collider (movers are colliders too): index plus generation, so a
/// handle to a removed collider is recognised as gone.
struct ColliderId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const ColliderId&) const = default;
};

/// Handle to a rigid body, index plus generation.
struct BodyId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const BodyId&) const = default;
};

struct WorldSettings {
    /// m/s².
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Side of a broad-phase grid cell on the ground plane, metres (a few times a typical prop).
    float cellSize = 8.0f;
    /// Velocity passes of the contact solver; 8..12 is plenty for a game.
    int solverIterations = 8;
    /// Coulomb friction of every contact (0 = ice, 1 = rubber).
    float friction = 0.5f;
    /// Bounciness 0..1 of impacts faster than restitutionThreshold.
    float restitution = 0.1f;
    /// m/s: slower impacts do not bounce.
    float restitutionThreshold = 1.0f;
    /// Colliders closer than this (metres) already take part in the contact solve.
    float contactMargin = 0.02f;
    /// Overlap (metres) left alone by the position correction, so resting contacts stay touching.
    float allowedPenetration = 0.005f;
    /// Whether resting bodies fall asleep (see step 5 at the top).
    bool allowSleep = true;
    /// Seconds a body must stay slower than both sleep speeds before it sleeps; typical 0.5.
    float sleepTime = 0.5f;
    /// m/s: below this a body counts as resting.
    float sleepLinearSpeed = 0.05f;
    /// rad/s: below this a body counts as not turning (0.05 is about 3° a second).
    float sleepAngularSpeed = 0.05f;
};

/// How AddForce changes a body's velocity. dt is the length of the next Step.
enum class ForceMode {
    /// Newtons, spread over the next step: Δv = F / mass × dt. The default: 100 on a
    /// 1 kg body gives 2 m/s at the usual 0.02 s step, a knock of a metre or two.
    Force,
    /// m/s², spread over the next step regardless of mass: Δv = a × dt.
    Acceleration,
    /// N·s, at once: Δv = J / mass.
    Impulse,
    /// m/s, at once regardless of mass: Δv = v.
    VelocityChange,
};

struct ColliderDesc {
    Shape shape;
    /// World pose for a static collider; pose relative to the body's pose when `body` is set.
    Pose pose;
    bool isTrigger = false;
    bool enabled = true;
    /// 0..31.
    int layer = 0;
    /// The body it moves with, if any.
    BodyId body;
    /// Free for the owner (the component layer keeps its own key here).
    uint64_t userData = 0;
};

/// Tunable values of a rigid body.
struct BodySettings {
    /// kg, > 0; typical characters 1..80.
    float mass = 1.0f;
    bool useGravity = true;
    /// 1/s: linear velocity loses drag × dt of itself per step (0 = none, 5 = heavy).
    float drag = 0.0f;
    /// 1/s: the same for the angular velocity.
    float angularDrag = 0.05f;
    /// Moved only by SetBodyPose; pushes dynamic bodies, ignores forces and gravity.
    bool isKinematic = false;
    /// Never rotates from contacts (characters that must stay upright).
    bool freezeRotation = false;
};

struct BodyDesc {
    Pose pose;
    BodySettings settings;
    /// m/s, of the centre of mass.
    glm::vec3 velocity{0.0f};
    /// rad/s, world axes.
    glm::vec3 angularVelocity{0.0f};
};

/// Tunable values of a character mover. The capsule stands upright whatever the
/// pose of its owner; it keeps skinWidth of air between itself and obstacles.
struct MoverSettings {
    /// Tip to tip, metres; typical 2.
    float height = 2.0f;
    /// Metres; typical 0.3..0.5.
    float radius = 0.5f;
    /// Capsule centre relative to the mover's position (usually half the height up).
    glm::vec3 center{0.0f, 1.0f, 0.0f};
    /// Metres of air kept around the capsule; typical 0.08 (about 10 % of the radius).
    float skinWidth = 0.08f;
    /// Highest step (metres) climbed without jumping; typical 0.3.
    float stepOffset = 0.3f;
    /// Steepest walkable ground, degrees from horizontal; typical 45.
    float slopeLimit = 45.0f;
};

struct MoverDesc {
    /// The mover's position (its owner's position, usually at the feet).
    glm::vec3 position{0.0f};
    MoverSettings settings;
    bool enabled = true;
    int layer = 0;
    /// A body moved through this mover instead of freely (its velocity becomes Move
    /// calls); none for a plain character.
    BodyId body;
    uint64_t userData = 0;
};

/// Which sides of a mover touched something during its last move (bit set).
enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

enum class QueryTriggers {
    Ignore,   // rays pass through triggers (the usual case)
    Collide,  // triggers are hit like solids
};

struct RaycastHit {
    /// World point where the ray enters the collider.
    glm::vec3 point{0.0f};
    /// Outward surface normal there (unit).
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Metres from the ray's origin.
    float distance = 0.0f;
    ColliderId collider;
    uint64_t userData = 0;
};

enum class ContactEventType {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};

/// One pair's event of the last step. Collision events carry where and how hard.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    ColliderId a, b;
    uint64_t userDataA = 0, userDataB = 0;
    /// Collision enter/stay: a contact point, world.
    glm::vec3 point{0.0f};
    /// Collision enter/stay: unit normal pointing from b towards a.
    glm::vec3 normal{0.0f};
    /// Collision enter/stay: velocity of a minus velocity of b at the point, m/s.
    glm::vec3 relativeVelocity{0.0f};
};

/// What the debug view draws of each collider.
enum class DebugKind { Static, Body, Kinematic, Trigger, Mover, Disabled };

struct DebugLine {
    glm::vec3 from, to;
    DebugKind kind;
};

class World {
public:
    explicit World(const WorldSettings& settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const WorldSettings& settings() const;

    // ---- Collision matrix ------------------------------------------------------------
    /// Whether layers a and b (0..31) touch; all pairs do at first.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // ---- Colliders -----------------------------------------------------------------
    ColliderId AddCollider(const ColliderDesc& desc);
    /// Removes it; its touching pairs get their exit events with the next step, or at
    /// once in `exitsNow` when given (with any of its exits still waiting for the step).
    void RemoveCollider(ColliderId id, std::vector<ContactEvent>* exitsNow = nullptr);
    bool IsAlive(ColliderId id) const;
    /// A disabled collider touches nothing and is not hit by rays; turning one off
    /// gives exits with the next step, turning it on gives enters.
    void SetColliderEnabled(ColliderId id, bool enabled);
    bool IsColliderEnabled(ColliderId id) const;
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    void SetColliderLayer(ColliderId id, int layer);
    void SetColliderShape(ColliderId id, const Shape& shape);
    /// World pose for a static collider, pose relative to its body otherwise.
    void SetColliderPose(ColliderId id, const Pose& pose);
    /// Attaches to a body (pose then relative to it) or, with an invalid id, makes it static
    /// (pose then in the world).
    void SetColliderBody(ColliderId id, BodyId body, const Pose& pose);
    const ColliderDesc& collider(ColliderId id) const;
    /// Current pose in the world (for a mover: its capsule's centre).
    Pose ColliderWorldPose(ColliderId id) const;

    // ---- Bodies ----------------------------------------------------------------------
    BodyId AddBody(const BodyDesc& desc);
    /// Removes it; its colliders stay where they are, as static colliders.
    void RemoveBody(BodyId id);
    bool IsAlive(BodyId id) const;
    const BodySettings& bodySettings(BodyId id) const;
    void SetBodySettings(BodyId id, const BodySettings& settings);
    Pose BodyPose(BodyId id) const;
    /// Teleports (dynamic bodies keep their velocity); how kinematic bodies are moved.
    void SetBodyPose(BodyId id, const Pose& pose);
    glm::vec3 Velocity(BodyId id) const;
    void SetVelocity(BodyId id, const glm::vec3& velocity);
    glm::vec3 AngularVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const glm::vec3& angularVelocity);
    /// Pushes at the centre of mass (see ForceMode); ignored by kinematic bodies.
    void AddForce(BodyId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Centre of mass in the world.
    glm::vec3 CenterOfMass(BodyId id) const;
    /// False while the body sleeps (see step 5 at the top); kinematic bodies never sleep.
    bool IsAwake(BodyId id) const;
    /// Wakes a sleeping body (it falls asleep again after sleepTime at rest).
    void WakeUp(BodyId id);

    // ---- Character movers -----------------------------------------------------------
    ColliderId AddMover(const MoverDesc& desc);
    const MoverSettings& moverSettings(ColliderId mover) const;
    void SetMoverSettings(ColliderId mover, const MoverSettings& settings);
    /// Makes `body` (or none) travel with the mover: its velocity then becomes moves.
    void SetMoverBody(ColliderId mover, BodyId body);
    glm::vec3 MoverPosition(ColliderId mover) const;
    /// Teleports without colliding.
    void SetMoverPosition(ColliderId mover, const glm::vec3& position);
    /// Moves by `displacement` metres, stopping at and sliding along solid colliders
    /// (static ones, bodies and other movers, none of which it pushes), climbing steps
    /// up to stepOffset and walking slopes up to slopeLimit. Returns what it touched.
    unsigned Move(ColliderId mover, const glm::vec3& displacement);
    /// Walks at `speed` m/s (its y is ignored) for `dt` seconds with gravity acting:
    /// the fall speed grows while airborne and resets on landing. Returns isGrounded.
    bool SimpleMove(ColliderId mover, const glm::vec3& speed, float dt);
    /// Touched ground during the last move.
    bool IsGrounded(ColliderId mover) const;
    unsigned LastCollisionFlags(ColliderId mover) const;

    // ---- Queries ----------------------------------------------------------------------
    /// Nearest collider entered by the ray from `origin` along `direction` (any length)
    /// within maxDistance metres, on a layer in layerMask. Colliders that contain the
    /// origin are not reported. False if nothing is hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 uint32_t layerMask, QueryTriggers triggers, RaycastHit* hit = nullptr) const;
    /// Every collider entered by the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance, uint32_t layerMask,
                                       QueryTriggers triggers) const;

    // ---- Simulation -----------------------------------------------------------------
    /// Advances by dt seconds (usually the fixed step, 0.02).
    void Step(float dt);
    /// Events of the last Step, in the order written at the top of this file.
    const std::vector<ContactEvent>& events() const;

    /// Outlines of every collider for a debug view.
    void AppendDebugLines(std::vector<DebugLine>& out) const;

private:
    std::unique_ptr<WorldImpl> impl_;
};

}  // namespace engine::physics
