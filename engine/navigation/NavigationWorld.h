#pragma once
// NavigationWorld: a level's walkable grid, its path finder and the agents
// walking on it (so they can keep apart). Built by the level from its ground,
// area boxes and static obstacles and offered as an engine service with
// InstallNavigation; usable without an Engine as well.
#include <memory>
#include <optional>
#include <vector>

#include "NavGrid.h"
#include "PathFinder.h"

namespace engine {

class Engine;
class NavAgent;

class NavigationWorld : public std::enable_shared_from_this<NavigationWorld> {
public:
    explicit NavigationWorld(const NavGridSettings& settings);
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    const NavGrid& grid() const { return grid_; }

    /// See PathFinder::FindPath; points are world (x, z).
    bool FindPath(glm::vec2 start, glm::vec2 goal, AreaMask mask, NavPath& out);
    /// The walkable point of `mask` nearest to `point` within `maxDistance` metres.
    std::optional<glm::vec2> NearestWalkable(glm::vec2 point, AreaMask mask,
                                             float maxDistance) const {
        return grid_.NearestWalkable(point, mask, maxDistance);
    }

    /// Agents join while they walk here (NavMeshAgent does it on enable).
    void Join(NavAgent& agent);
    void Leave(const NavAgent& agent);
    const std::vector<NavAgent*>& agents() const { return agents_; }

private:
    NavGrid grid_;
    PathFinder finder_;
    std::vector<NavAgent*> agents_;
};

/// Builds a world from `settings` and provides it as the engine's
/// NavigationWorld service (replacing the previous level's).
NavigationWorld& InstallNavigation(Engine& engine, const NavGridSettings& settings);

}  // namespace engine
