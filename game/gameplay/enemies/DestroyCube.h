#pragma once
// DestroyCube: a breakable prop (crate, bin). A spinner ("Spinner") colliding
// with it removes it; when `pieces` is set, a copy of it (the burst of
// splinters) is left where the prop stood.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"

class DestroyCube final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(DestroyCube)

public:
    engine::Ref<engine::GameObject> pieces;  // template of the burst; removes itself
    float piecesLifetime = 2.0f;             // seconds the burst stays

    void OnCollisionEnter(const engine::Collision& collision) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};
