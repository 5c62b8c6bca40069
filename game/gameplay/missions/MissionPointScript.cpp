/*
 * Adds two reward objects to the shared mission point, exposing them as fields and switching them
 * on when beaten.
 */
#include "game/gameplay/missions/MissionPointScript.h"

void MissionPointScript::VisitFields(engine::FieldVisitor& visitor) {
    MissionPoint::VisitFields(visitor);
    visitor.Field("Civi2", Civi2);
    visitor.Field("Capsule", Capsule);
}

void MissionPointScript::ShowReward() {
    if (Civi2) Civi2->SetActive(true);
    if (Capsule) Capsule->SetActive(true);
}
