#pragma once
// MissionPointScript: a mission point (see MissionPoint) whose `Image` overlay
// stays on after the wave is released, and which shows `Civi2` and `Capsule`
// once the wave is beaten.
#include "game/gameplay/missions/MissionPoint.h"

class MissionPointScript final : public MissionPoint {
    ENGINE_COMPONENT(MissionPointScript)

public:
    engine::Ref<engine::GameObject> Civi2;    // shown when the wave is beaten
    engine::Ref<engine::GameObject> Capsule;  // shown when the wave is beaten

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void ShowReward() override;
};
