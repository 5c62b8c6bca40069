/*
 * Ties a collider component's life to its registration in PhysicsWorld, and finds the rigid body
 * or object that stands for it.
 */
#include "engine/physics/Collider.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The search stops at the nearest Rigidbody even if that one is not registered: the result is then
// nullptr, not a body further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* at = &gameObject(); at; at = at->transform().parent())
        if (Rigidbody* body = at->GetComponent<Rigidbody>())
            return body->link_.id.valid() ? body : nullptr;
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* world = engine().Service<PhysicsWorld>()) {
        world->Enable(*this);
        return;
    }
    Log::Warn("physics: no PhysicsWorld installed; the collider of '" + gameObject().name +
              "' is ignored");
}

void Collider::OnDisable() {
    // The flag decides between switching the collider off, which keeps its registration for a
    // later OnEnable, and removing it for good.
    if (auto* world = engine().Service<PhysicsWorld>())
        world->Disable(*this, IsDestroyPending() || gameObject().IsDestroyPending());
}

void Collider::OnDestroy() {
    // Already gone if it was enabled (OnDisable ran first); a disabled one leaves now.
    if (auto* world = engine().Service<PhysicsWorld>()) world->Disable(*this, true);
}

GameObject& Collision::gameObject() const {
    return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

Transform& Collision::transform() const {
    return gameObject().transform();
}

}  // namespace engine
