/*
 * Sets "Shoot" once the hero is near; EnemyZone clears it again.
 */
#include "game/gameplay/enemies/EnemyShoot.h"

void EnemyShoot::Close() {
    if (anim) anim->SetBool("Shoot", true);
}
