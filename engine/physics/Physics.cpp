/*
 * Forwards static ray casts to the PhysicsWorld service of the current engine. Each call looks the
 * world up afresh, so it follows a replaced service and keeps no pointer between calls.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

PhysicsWorld* CurrentWorld() {
    if (Engine::HasCurrent())
        if (auto* world = Engine::Current().Service<PhysicsWorld>()) return world;
    Log::Warn("physics: ray cast without a PhysicsWorld installed");
    return nullptr;
}

}  // namespace

// The null hit pointer asks only whether something was struck, so no hit details are filled in.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask mask, physics::QueryTriggers triggers) {
    PhysicsWorld* world = CurrentWorld();
    return world && world->Raycast(origin, direction, nullptr, maxDistance, mask, triggers);
}

// `hit` is written only when the result is true; on a miss, or without a world, it keeps its old
// contents.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, physics::QueryTriggers triggers) {
    PhysicsWorld* world = CurrentWorld();
    return world && world->Raycast(origin, direction, &hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            physics::QueryTriggers triggers) {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->RaycastAll(origin, direction, maxDistance, mask, triggers)
                 : std::vector<RaycastHit>{};
}

}  // namespace engine
