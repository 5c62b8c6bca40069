#pragma once
// NavMeshAgent: walks its object over the level's NavigationWorld (the engine
// service set up with InstallNavigation). In Update it takes the transform's
// world position (so the game may move or place the object), steps a NavAgent
// with the frame's scaled delta time and writes x and z back (the height is
// left alone), turning the object to face its way when updateRotation is set.
// Disabling it (or deactivating its object) stops it at once and forgets the
// path: after enabling again, set the destination again.
#include <memory>
#include <string>
#include <vector>

#include "NavAgent.h"
#include "engine/core/Component.h"

namespace engine {

class NavigationWorld;

class NavMeshAgent final : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent() = default;
    /// Copies the settings, not the path or the world it joined.
    NavMeshAgent(const NavMeshAgent& other);

    float speed = 3.5f;             ///< metres per second
    float acceleration = 8.0f;      ///< metres per second squared
    float angularSpeed = 120.0f;    ///< degrees per second
    float stoppingDistance = 0.0f;  ///< metres
    float radius = 0.5f;            ///< metres, for avoidance
    bool autoBraking = true;        ///< slow down toward the destination
    bool updateRotation = true;     ///< turn the object to face its way (about +Y only)
    /// Names of the areas it may walk on ("Road", "Pavement"...); empty = every area.
    std::vector<std::string> areas;

    void VisitFields(FieldVisitor& visitor) override;

    /// Plans at once from the current position; a destination off the agent's
    /// areas goes to the nearest point on them. False (logged once) while the
    /// agent is disabled or inactive, or when there is no NavigationWorld.
    bool SetDestination(const glm::vec3& worldPoint);
    void ResetPath();
    /// Places the object at `worldPoint` (x, z; height kept), forgetting path and speed.
    void Warp(const glm::vec3& worldPoint);

    bool isStopped() const { return agent_.isStopped; }
    void SetStopped(bool stopped) { agent_.isStopped = stopped; }
    bool hasPath() const { return agent_.hasPath(); }
    /// Paths are computed at once, so this is always false.
    bool pathPending() const { return false; }
    /// Metres left along the path (0 without one).
    float remainingDistance() const { return agent_.remainingDistance(); }
    /// World velocity, metres per second (y = 0).
    glm::vec3 velocity() const { return {agent_.velocity.x, 0.0f, agent_.velocity.y}; }
    /// Where the current path ends (y = the object's height).
    glm::vec3 destination() const;
    /// The path corners as world points at the object's height (for debug drawing).
    std::vector<glm::vec3> pathCorners() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The world joined on enable, or nullptr (logged once).
    NavigationWorld* World();
    void SyncSettings();
    void WarnOnce(const std::string& key, const std::string& text);

    NavAgent agent_;
    std::weak_ptr<NavigationWorld> joined_;
    std::vector<std::string> warned_;
};

}  // namespace engine
