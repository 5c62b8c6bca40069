/*
 * Moves a character's capsule through the physics world. Move and SimpleMove follow the same
 * order: SyncMover sends the object's current state in, the world moves the mover, and AfterMove
 * writes the resulting position to the transform. Both store the touched sides in flags_, which
 * isGrounded reads.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

physics::Shape CharacterController::ScaledShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    return physics::Shape::Capsule(std::abs(radius) * std::max(s.x, s.z), std::abs(height) * s.y);
}

physics::MoverSettings CharacterController::ScaledSettings() const {
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    physics::MoverSettings settings;
    settings.radius = std::abs(radius) * std::max(scale.x, scale.z);
    settings.height = std::abs(height) * scale.y;
    // The offset is scaled, then turned into world axes. The scale is absolute, so a mirrored
    // object does not flip its center.
    settings.center = transform().rotation() * (center * scale);
    settings.skinWidth = skinWidth;
    settings.stepOffset = stepOffset;
    settings.slopeLimit = slopeLimit;
    return settings;
}

unsigned CharacterController::Move(const glm::vec3& motion) {
    auto* world = engine().Service<PhysicsWorld>();
    // A refused call leaves flags_ alone, so isGrounded still answers for the last move that ran.
    if (!world || !link_.id.valid() || !IsActiveAndEnabled()) {
        Log::Warn("physics: Move on an inactive character controller of '" + gameObject().name +
                  "'");
        return physics::kCollidedNone;
    }
    world->SyncMover(*this);
    flags_ = world->world().Move(link_.id, motion);
    world->AfterMove(*this);
    return flags_;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    auto* world = engine().Service<PhysicsWorld>();
    if (!world || !link_.id.valid() || !IsActiveAndEnabled()) {
        Log::Warn("physics: SimpleMove on an inactive character controller of '" +
                  gameObject().name + "'");
        return false;
    }
    world->SyncMover(*this);
    world->world().SimpleMove(link_.id, speed, engine().time().deltaTime);
    flags_ = world->world().LastCollisionFlags(link_.id);
    world->AfterMove(*this);
    return isGrounded();
}

}  // namespace engine
