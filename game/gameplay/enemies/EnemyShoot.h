#pragma once
// EnemyShoot: the shooter's detection zone (see EnemyZone): within
// `distancemin` of the hero it sets "Shoot"; the shoot clip's events fire.
#include "game/gameplay/enemies/EnemyZone.h"

class EnemyShoot final : public EnemyZone {
    ENGINE_COMPONENT(EnemyShoot)

protected:
    void Close() override;
};
