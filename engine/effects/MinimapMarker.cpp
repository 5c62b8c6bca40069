/*
 * Runs a marker's life from shown through fading to gone. Switching on registers it with the first
 * active minimap, Remove starts the fade, Update counts it down, and Finish ends it by leaving the
 * map and destroying the component. Gone is final: no method here leaves that phase.
 */
#include "engine/effects/MinimapMarker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"

namespace engine {

void MinimapMarker::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("iconSize", iconSize);
    v.Field("worldSize", worldSize);
    v.Field("rotateWithObject", rotateWithObject);
    v.Field("clampToBorder", clampToBorder);
    v.Field("fadeSeconds", fadeSeconds);
    v.Field("drawOrder", drawOrder);
}

float MinimapMarker::opacity() const {
    switch (life_.phase) {
        case Phase::Shown:
            return 1.0f;
        case Phase::Fading:
            // With fadeSeconds 2 and 0.5 left this gives 0.25. The clamp holds the result at 1 if
            // fadeSeconds is lowered during the fade, and the test avoids dividing by zero.
            return fadeSeconds > 0.0f ? std::clamp(life_.fadeLeft / fadeSeconds, 0.0f, 1.0f) : 0.0f;
        case Phase::Gone:
            break;
    }
    return 0.0f;
}

void MinimapMarker::Remove(bool removeAtOnce) {
    if (life_.phase == Phase::Gone) return;
    if (removeAtOnce || fadeSeconds <= 0.0f || !IsActiveAndEnabled()) {
        Finish();
        return;
    }
    if (life_.phase == Phase::Shown) {
        life_.phase = Phase::Fading;
        life_.fadeLeft = fadeSeconds;
    }
}

bool MinimapMarker::RemoveFrom(GameObject& object, bool removeAtOnce) {
    for (MinimapMarker* marker : object.GetComponentsInChildren<MinimapMarker>(true)) {
        if (marker->life_.phase == Phase::Gone) continue;
        marker->Remove(removeAtOnce);
        return true;
    }
    return false;
}

void MinimapMarker::OnEnable() {
    if (life_.phase == Phase::Gone) return;
    for (Minimap* map : engine().FindObjectsOfType<Minimap>()) {
        if (!map->IsActiveAndEnabled()) continue;
        map->Register(*this);
        return;
    }
}

void MinimapMarker::OnDisable() {
    // A fade interrupted by switching off ends here for good, so the marker cannot return half
    // faded; a shown one only unregisters and may register again in OnEnable.
    if (life_.phase == Phase::Fading) {
        Finish();
        return;
    }
    LeaveMap();
}

void MinimapMarker::Update() {
    if (life_.phase != Phase::Fading) return;
    life_.fadeLeft -= engine().time().unscaledDeltaTime;
    if (life_.fadeLeft <= 0.0f) Finish();
}

void MinimapMarker::Finish() {
    life_.phase = Phase::Gone;
    life_.fadeLeft = 0.0f;
    LeaveMap();
    engine().Destroy(this);
}

void MinimapMarker::LeaveMap() {
    if (Minimap* map = life_.map.get()) map->Unregister(*this);
    life_.map = nullptr;
}

}  // namespace engine
