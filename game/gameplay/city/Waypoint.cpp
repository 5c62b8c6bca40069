/*
 * Turns its object to face a target; without one, the rotation stays unchanged.
 */
#include "game/gameplay/city/Waypoint.h"

void Waypoint::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("target", target);
}

void Waypoint::Update() {
    if (target) transform().LookAt(target->transform().position());
}
