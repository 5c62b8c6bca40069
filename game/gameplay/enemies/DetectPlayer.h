#pragma once
// DetectPlayer: the brawler's detection zone (see EnemyZone): within
// `distancemin` of the hero it fires the trigger "Punch"; the punch clip's
// events open and close the hit boxes.
#include "game/gameplay/enemies/EnemyZone.h"

class DetectPlayer final : public EnemyZone {
    ENGINE_COMPONENT(DetectPlayer)

protected:
    void Close() override;
};
