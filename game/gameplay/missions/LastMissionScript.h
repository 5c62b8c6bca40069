#pragma once
// LastMissionScript: a mission point (see MissionPoint) whose `Image` overlay
// shows during the cut-in only: the release switches it off.
#include "game/gameplay/missions/MissionPoint.h"

class LastMissionScript final : public MissionPoint {
    ENGINE_COMPONENT(LastMissionScript)

public:
    void enemyActivate() override;
};
