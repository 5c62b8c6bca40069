/*
 * Hides `Image` if set, then releases the wave through MissionPoint.
 */
#include "game/gameplay/missions/LastMissionScript.h"

void LastMissionScript::enemyActivate() {
    if (Image) Image->SetActive(false);
    MissionPoint::enemyActivate();
}
