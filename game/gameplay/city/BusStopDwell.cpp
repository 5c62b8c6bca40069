/*
 * Halts the object's route driver when a Target-tagged collider enters its trigger and schedules
 * DriveOn after `seconds`; without a NavMeshTrafficAI it does nothing.
 */
#include "game/gameplay/city/BusStopDwell.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/city/NavMeshTrafficAI.h"
#include "game/gameplay/hero/GameTags.h"

void BusStopDwell::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("seconds", seconds);
}

void BusStopDwell::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GameTags::Target)) return;
    NavMeshTrafficAI* driver = gameObject().GetComponent<NavMeshTrafficAI>();
    if (!driver) return;
    driver->Halt();
    Invoke(
        [this] {
            // Looked up again because the driver may have been removed during the wait.
            if (auto* route = gameObject().GetComponent<NavMeshTrafficAI>()) route->DriveOn();
        },
        seconds);
}
