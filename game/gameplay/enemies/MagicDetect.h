#pragma once
// MagicDetect: logs "O yes " and the name of whatever collides with its object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"

class MagicDetect final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(MagicDetect)

public:
    engine::Ref<engine::GameObject> Enemy;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};
