/*
 * Attaches a picture of the ground to the first active minimap when switched on, and on switch-off
 * asks each minimap found to forget it, because the component keeps no record of which one took
 * it.
 */
#include "engine/effects/MinimapGround.h"

#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"

namespace engine {

void MinimapGround::VisitFields(FieldVisitor& v) {
    v.Field("worldMin", worldMin);
    v.Field("worldMax", worldMax);
    v.Field("tint", tint);
}

void MinimapGround::OnEnable() {
    for (Minimap* map : engine().FindObjectsOfType<Minimap>()) {
        if (!map->IsActiveAndEnabled()) continue;
        map->ShowGround(*this);
        return;
    }
}

void MinimapGround::OnDisable() {
    for (Minimap* map : engine().FindObjectsOfType<Minimap>()) map->ForgetGround(*this);
}

}  // namespace engine
