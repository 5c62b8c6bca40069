#pragma once
// The state behind physics::World. World.cpp keeps the records, WorldStep.cpp
// simulates, WorldMover.cpp moves characters, WorldQuery.cpp answers rays and
// draws outlines.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/World.h"
#include "engine/physics/internal/Contacts.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/Grid.h"

namespace engine::physics {

constexpr uint32_t kNone = UINT32_MAX;

struct MoverState {
    MoverSettings settings;
    glm::vec3 position{0.0f};
    float fallSpeed = 0.0f;  // m/s, SimpleMove's vertical speed
    unsigned flags = kCollidedNone;
};

struct ColliderRecord {
    ColliderDesc desc;
    uint32_t generation = 0;
    bool alive = false;
    bool isMover = false;
    MoverState mover;
    internal::WorldShape shape;  // where it is now
    uint64_t Key(uint32_t index) const { return (uint64_t(index) << 32) | generation; }
};

struct BodyRecord {
    BodySettings settings;
    Pose pose;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 force{0.0f};          // N, until the next step
    glm::vec3 acceleration{0.0f};   // m/s², until the next step
    glm::vec3 deltaVelocity{0.0f};  // m/s, at the next step
    glm::vec3 localCenter{0.0f};    // centre of mass relative to the pose
    float inverseMass = 1.0f;
    glm::mat3 inverseInertiaLocal{0.0f};
    glm::mat3 inverseInertiaWorld{0.0f};  // refreshed at the start of each step
    glm::vec3 kinematicVelocity{
        0.0f};  // kinematic bodies: how far they were moved over the last step
    glm::vec3 lastStepPosition{0.0f};
    std::vector<uint32_t> colliders;
    uint32_t mover = kNone;  // collider index of the mover that carries it
    uint32_t generation = 0;
    bool alive = false;
    bool massDirty = true;
    bool asleep = false;
    float restTime = 0.0f;  // s slower than the sleep speeds; 0 right after moving or waking

    bool dynamic() const { return alive && !settings.isKinematic; }
    glm::vec3 center() const { return pose.position + pose.rotation * localCenter; }
    glm::mat3 InverseInertiaWorld() const {
        const glm::mat3 r = glm::mat3_cast(pose.rotation);
        return r * inverseInertiaLocal * glm::transpose(r);
    }
};

/// A pair that touched during a step, with what its events report.
struct PairRecord {
    uint64_t keyA = 0, keyB = 0;  // keyA < keyB
    bool trigger = false;
    ColliderId a, b;
    uint64_t userDataA = 0, userDataB = 0;
    glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};

    bool operator<(const PairRecord& other) const {
        if (keyA != other.keyA) return keyA < other.keyA;
        if (keyB != other.keyB) return keyB < other.keyB;
        return trigger < other.trigger;
    }
    bool SamePair(const PairRecord& other) const {
        return keyA == other.keyA && keyB == other.keyB && trigger == other.trigger;
    }
};

/// One direction (normal or tangent) of a contact point, with its Jacobian terms.
struct ContactRow {
    glm::vec3 direction{0.0f};                 // linear part, from b towards a for the normal
    glm::vec3 angularA{0.0f}, angularB{0.0f};  // rA × direction, rB × direction
    glm::vec3 turnA{0.0f}, turnB{0.0f};        // inverse inertia × the angular parts
    float mass = 0.0f;                         // 1 / effective inverse mass along it
};

/// One contact point between a dynamic body (a) and something else (b).
struct ContactConstraint {
    uint32_t bodyA = kNone, bodyB = kNone;      // bodyB: kNone unless it is a dynamic body
    uint32_t solverA = kNone, solverB = kNone;  // their places among the solver's bodies
    glm::vec3 velocityB{0.0f};                  // velocity of a non-dynamic b (kinematic bodies)
    ContactRow normal, tangent1, tangent2;
    float targetVelocity = 0.0f;
    float normalImpulse = 0.0f, tangentImpulse1 = 0.0f, tangentImpulse2 = 0.0f;
};

/// The velocities of a body while the contacts are solved.
struct SolverBody {
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float inverseMass = 0.0f;
};

/// The pair a group of contact constraints came from (for the position pass).
struct ManifoldInfo {
    uint32_t bodyA = kNone, bodyB = kNone;
    glm::vec3 normal{0.0f};
    float depth = 0.0f;  // deepest point at detection
};

class WorldImpl {
public:
    explicit WorldImpl(const WorldSettings& settings);

    // ---- Records (World.cpp) ---------------------------------------------------------
    bool Valid(ColliderId id) const {
        return id.index < colliders_.size() && colliders_[id.index].alive &&
               colliders_[id.index].generation == id.generation;
    }
    bool Valid(BodyId id) const {
        return id.index < bodies_.size() && bodies_[id.index].alive &&
               bodies_[id.index].generation == id.generation;
    }
    uint32_t NewCollider();
    uint32_t NewBody();
    /// Recomputes where the collider is and files it in the right grid (or none when disabled).
    void RefreshCollider(uint32_t index);
    void RefreshBodyColliders(uint32_t body);
    Pose ColliderWorldPose(uint32_t index) const;
    void EndPairsOf(uint32_t index);
    void UpdateMass(BodyRecord& body);
    bool LayersCollide(int a, int b) const;
    ColliderId IdOf(uint32_t index) const { return {index, colliders_[index].generation}; }
    uint32_t BodyOf(uint32_t collider) const;

    // ---- Sleep (WorldSleep.cpp) ------------------------------------------------------
    void WakeBody(uint32_t body);
    /// Wakes every sleeping body with a solid collider within the contact margin of `bounds`.
    void WakeAround(const internal::Aabb& bounds);
    /// Wakes the collider's own body and whatever sleeps around where it is now; called
    /// before and after a change to it from outside the step.
    void WakeNear(uint32_t collider);
    void WakeBodyAndNeighbours(uint32_t body);
    void WakeAll();
    /// A collider of a sleeping body.
    bool Resting(uint32_t collider) const;
    /// A collider of an awake dynamic body that the solver moves.
    bool Simulated(uint32_t collider) const;

    // ---- Simulation (WorldStep.cpp) ---------------------------------------------------
    void Step(float dt);

    // ---- Movers (WorldMover.cpp) -------------------------------------------------------
    /// Moves mover `index`; `blockers` (optional) receives the normals it was pushed along.
    unsigned MoveMover(uint32_t index, const glm::vec3& displacement,
                       std::vector<glm::vec3>* blockers);

    // ---- Queries (WorldQuery.cpp) -------------------------------------------------------
    void RayCandidates(const glm::vec3& origin, const glm::vec3& direction, float length,
                       std::vector<uint32_t>& out) const;
    bool RayTest(uint32_t index, const glm::vec3& origin, const glm::vec3& direction,
                 float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                 RaycastHit& hit) const;
    void AppendDebugLines(std::vector<DebugLine>& out) const;

    WorldSettings settings_;
    std::array<uint32_t, 32> layerMatrix_;
    std::vector<ColliderRecord> colliders_;
    std::vector<uint32_t> freeColliders_;
    std::vector<BodyRecord> bodies_;
    std::vector<uint32_t> freeBodies_;
    internal::Grid staticGrid_;      // enabled colliders without a body or mover
    internal::Grid dynamicGrid_;     // enabled colliders of bodies, and movers
    internal::Grid staticTriggerGrid_;   // the triggers of staticGrid_
    internal::Grid dynamicTriggerGrid_;  // the triggers of dynamicGrid_
    std::vector<PairRecord> pairs_;  // touching after the last step, sorted
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> pendingExits_;
    mutable std::vector<uint32_t> scratchRay_;

private:
    // Step stages.
    void IntegrateVelocities(float dt);
    void IntegrateVelocity(BodyRecord& body, float dt);
    /// Wakes sleeping bodies that a body moving this step may reach (and those touching
    /// them in turn), so the contacts see them as the free bodies they are.
    void WakeReached(float dt);
    /// Pairs of sleeping colliders with things that did not move: touching as before.
    void KeepRestingPairs(std::vector<PairRecord>& touching) const;
    void UpdateSleep(float dt);
    void BuildContacts(float dt, std::vector<PairRecord>& touching);
    void AddManifold(uint32_t colliderA, uint32_t colliderB, const internal::Manifold& manifold,
                     float dt, std::vector<PairRecord>& touching);
    void SolveVelocities();
    void IntegratePositions(float dt, std::vector<PairRecord>& touching);
    bool SweepBody(uint32_t body, const glm::vec3& displacement, float& travel, glm::vec3& normal,
                   glm::vec3& point, uint32_t& hitCollider, uint32_t& ownCollider) const;
    void CorrectPositions(const std::vector<glm::vec3>& startCenters);
    void FindTriggerPairs(std::vector<PairRecord>& touching) const;
    void ReportPairs(std::vector<PairRecord>& touching);
    glm::vec3 PointVelocity(uint32_t collider, const glm::vec3& point) const;
    PairRecord MakePair(uint32_t i, uint32_t j, bool trigger) const;
    /// `normal` points from j towards i, `relativeVelocity` is i's minus j's.
    PairRecord MakeContactPair(uint32_t i, uint32_t j, const glm::vec3& point,
                               const glm::vec3& normal, const glm::vec3& relativeVelocity) const;

    std::vector<ContactConstraint> constraints_;
    std::vector<ManifoldInfo> manifolds_;
    std::vector<SolverBody> solverBodies_;
    std::vector<uint32_t> solverIndex_;
    std::vector<PairRecord> touching_;
    std::vector<glm::vec3> startCenters_;
    std::vector<unsigned char> moved_;
    std::vector<uint32_t> woken_;
    bool midStep_ = false;  // from the contacts to the end of a step wakes wait for its end
    std::vector<uint32_t> lateWakes_;
    std::vector<uint32_t> wakeCandidates_;
    mutable std::vector<uint32_t> scratch_;
    mutable std::vector<uint32_t> moverCandidates_;
};

}  // namespace engine::physics
