#pragma once
// BusStopDwell: holds the bus at each stop it pulls in at (a stop marker
// tagged "Target" entering its trigger) for `seconds`, while busparking lets
// the passenger out, then drives on along its route.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

class BusStopDwell final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(BusStopDwell)

public:
    /// Seconds at a stop: the passenger is out and gone by 4 s.
    float seconds = 6.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
