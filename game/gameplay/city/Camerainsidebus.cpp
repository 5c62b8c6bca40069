/*
 * Turns its object toward target each frame, and leaves the rotation alone while target is unset.
 */
#include "game/gameplay/city/Camerainsidebus.h"

void Camerainsidebus::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("target", target);
}

void Camerainsidebus::Update() {
    if (target) transform().LookAt(target->transform().position());
}
