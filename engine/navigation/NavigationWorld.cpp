/*
 * Holds a level's grid, its path finder and the pointers of the agents that joined, which it does
 * not own, and hands them to the engine as one shared service.
 */
#include "NavigationWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// finder_ keeps a reference to grid_ and reads its size and area costs while being built, so grid_
// must stay declared before it.
NavigationWorld::NavigationWorld(const NavGridSettings& settings)
    : grid_(settings), finder_(grid_) {}

bool NavigationWorld::FindPath(glm::vec2 start, glm::vec2 goal, AreaMask mask, NavPath& out) {
    return finder_.FindPath(start, goal, mask, out);
}

void NavigationWorld::Join(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void NavigationWorld::Leave(const NavAgent& agent) {
    std::erase(agents_, &agent);
}

NavigationWorld& InstallNavigation(Engine& engine, const NavGridSettings& settings) {
    auto world = std::make_shared<NavigationWorld>(settings);
    engine.Provide<NavigationWorld>(world);
    return *world;
}

}  // namespace engine
