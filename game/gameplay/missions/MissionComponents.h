#pragma once
// The missions' part of the game: the component classes made known to the
// layout loader, and the level-file kinds "MissionPointScript" and
// "LastMissionScript" (see MissionBuilder.h). Call once at start-up.
void RegisterMissionComponents();
