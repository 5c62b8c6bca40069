#pragma once
// MissionBuilder: the mission part of a level scene — the level's own canvas,
// the mission points of a level file, and the intro box.
//
// A mission point entry ("MissionPointScript" or "LastMissionScript"):
//   {"kind": "MissionPointScript", "at": [x, z], "radius": 6,
//    "camera": {"at": [x, y, z], "lookAt": [x, y, z]}, "enemyCount": 3,
//    "wave": [{"kind": "brawler", "at": [x, z]}, ...]}
// becomes a trigger sphere of `radius` at `at` carrying the script; children: a
// yellow beacon with the point's minimap marker (`Civi`), the cut-in camera
// (`npcCam`, off) and, for MissionPointScript, the green ring and the capsule
// shown when the wave is beaten (`Civi2`, `Capsule`). Its screen elements
// ("UI/MissionScreen": the `Image` banner and the `youWin` text) sit on the
// level canvas. Each wave entry is spawned through LevelSpawners under the
// same parent as the point, then switched off.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class LevelEntry;

namespace missions {

/// The level scene's canvas for mission texts ("LevelCanvas", drawn under the
/// HUD and the dialogs); made from "UI/LevelCanvas" on first use.
engine::GameObject* LevelCanvas(engine::Engine& engine);
/// Builds a mission point entry; `last` picks LastMissionScript.
engine::GameObject* BuildMissionPoint(engine::Engine& engine, const LevelEntry& entry,
                                      engine::GameObject* parent, bool last);
/// The intro box ("UI/UITextTypeWriter") on the level canvas; null without the layout.
engine::GameObject* BuildIntroBox(engine::Engine& engine);

}  // namespace missions
