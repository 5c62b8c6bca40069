#pragma once
// SWSWheelRotation: spins a car's wheel about its own x axis while the car
// drives (the car switches it off when it stops).
#include "engine/core/Component.h"

class SWSWheelRotation final : public engine::Component {
    ENGINE_COMPONENT(SWSWheelRotation)

public:
    /// Kept for layouts; the turn rate is fixed.
    float speed = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    /// Turns by (x of the current rotation quaternion + 500 × frame time) degrees.
    void Update() override;
};
