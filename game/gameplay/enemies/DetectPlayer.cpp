/*
 * Fills in the close-range step of EnemyZone with a punch.
 */
#include "game/gameplay/enemies/DetectPlayer.h"

void DetectPlayer::Close() {
    punch();
}
