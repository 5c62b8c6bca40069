/*
 * Turns the wheel further about its x axis on every update, by an amount that grows with frame
 * time.
 */
#include "game/gameplay/city/SWSWheelRotation.h"

#include "engine/core/Engine.h"

void SWSWheelRotation::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("speed", speed);
}

void SWSWheelRotation::Update() {
    const float degrees = transform().rotation().x + 500.0f * engine().time().deltaTime;
    transform().Rotate({degrees, 0.0f, 0.0f});
}
