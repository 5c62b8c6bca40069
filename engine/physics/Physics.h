#pragma once
// Physics: ray casts against the current engine's PhysicsWorld, with layer masks
// from the engine's tag and layer registry (engine.tags().GetMask({"Hero"})).
// Without an installed PhysicsWorld they log a warning and hit nothing.
// Also the module's one include for game code: colliders, rigid bodies, the
// character controller and the world service.
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                        physics::QueryTriggers triggers = physics::QueryTriggers::Ignore);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                        physics::QueryTriggers triggers = physics::QueryTriggers::Ignore);
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        physics::QueryTriggers triggers = physics::QueryTriggers::Ignore);
};

}  // namespace engine
