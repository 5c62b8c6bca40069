#pragma once
// NavAgent: one walker on a NavigationWorld — a path to its destination,
// speed ramped by its acceleration, braking toward the end, facing turned at
// its angular speed, and simple avoidance of the other agents (separation,
// plus a step to the right when one comes head on). It keeps to the cells of
// its area mask. Plain logic on ground points; NavMeshAgent drives one from a
// transform.
#include <glm/glm.hpp>

#include "NavGrid.h"
#include "PathFinder.h"

namespace engine {

class NavigationWorld;

struct NavAgentSettings {
    float speed = 3.5f;             ///< top speed, metres per second (cars ~8..12, walkers ~1.5..5)
    float acceleration = 8.0f;      ///< metres per second squared, for speeding up and braking
    float angularSpeed = 120.0f;    ///< facing turn rate, degrees per second
    float stoppingDistance = 0.0f;  ///< stops this far (metres) before the destination
    float radius = 0.5f;            ///< metres, for keeping apart from other agents
    bool autoBraking = true;        ///< slow down so as to stop at the destination
    AreaMask areaMask = kAllAreas;  ///< areas it may walk on
};

class NavAgent {
public:
    NavAgentSettings settings;

    /// Ground position (world x, z) and velocity (metres per second).
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};
    /// Facing, degrees about +Y (0 faces +Z, 90 faces +X).
    float yawDegrees = 0.0f;
    /// While set the agent brakes to a halt and stays, keeping its path.
    bool isStopped = false;

    /// Plans a path from `position` at once (never pending). A destination off
    /// the agent's areas is moved to the nearest point on them. False (and no
    /// path) when the agent's areas have no walkable cell. A followed target
    /// (called every frame) costs a full search only once it has moved a cell
    /// from where the path was planned, or when the path's last leg no longer
    /// reaches it in a straight line; otherwise only the path's end moves.
    bool SetDestination(NavigationWorld& world, glm::vec2 destination);
    /// Forgets the path; the agent brakes to a halt.
    void ResetPath();
    /// Moves to `point` at once, forgetting path and speed.
    void Warp(glm::vec2 point);

    /// Advances by `deltaSeconds`, avoiding the world's other agents.
    void Step(float deltaSeconds, const NavigationWorld& world);

    bool hasPath() const { return hasPath_; }
    /// Where the path ends (the requested destination, moved onto walkable cells).
    glm::vec2 destination() const { return destination_; }
    /// Metres left along the path; 0 without a path.
    float remainingDistance() const;
    const NavPath& path() const { return path_; }

private:
    glm::vec2 Avoidance(glm::vec2 heading, const NavigationWorld& world) const;
    void MoveWithin(const NavGrid& grid, glm::vec2 step);

    NavPath path_;
    bool hasPath_ = false;
    size_t nextCorner_ = 0;
    glm::vec2 destination_{0.0f};
    glm::vec2 planned_{0.0f};  // destination asked for at the last full search
};

}  // namespace engine
