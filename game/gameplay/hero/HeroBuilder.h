#pragma once
// HeroBuilder: builds the hero objects of a level and the camera rig that
// follows them.
//
// A hero (one per skin, tagged "Player", on the "Hero" layer) is a capsule
// mover with RunPlayerController, PlayerScript and an Animator playing
// "animators/Hero.controller.json"; its body is a rig of joints
// ("characters/HeroRig.json") carrying the skin's parts ("characters/HeroN.glb",
// one mesh per joint, made by tools/chargen). Children: the punch and kick hit
// boxes (triggers, off until the clips open them), three spinner launch points,
// three dust emitters and the effect objects Effect1 ... Effect15 (inactive).
//
// The rig: "CameraRig" (CameraHandle, yaw) → "Pivot" (tilt) → "Main Camera".
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace hero {

/// Camera distance behind and height above the hero's feet, metres.
inline constexpr float kCameraDistance = 8.0f;
inline constexpr float kCameraHeight = 4.8f;

/// Makes the spinner and ground-crack templates, then one hero per skin at the spawn.
std::vector<engine::Ref<engine::GameObject>> BuildHeroes(engine::Engine& engine, int skins);
/// Makes the camera rig (yaw root with CameraHandle, Pivot, main camera).
engine::GameObject* BuildCameraRig(engine::Engine& engine);

}  // namespace hero
