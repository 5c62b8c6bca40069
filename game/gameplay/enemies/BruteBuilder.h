#pragma once
// BruteBuilder: makes a brute and the human fighter in a level.
//
// Both bodies are the hero's joint rig ("characters/HeroRig.json") carrying
// their own parts ("characters/Brute.glb", "characters/Fighter.glb", one mesh
// per joint); the fighter's body is the rig scaled to a person's size.
//
// A brute ("Brute", tagged "Enemy"): a dynamic body that keeps upright, a solid
// capsule and a slightly larger hurt trigger, HulkEnemyScript, an Animator
// playing "animators/Brute.controller.json", a navigation agent with NavFollow
// (both off until the hero enters the zone), a red minimap marker and a blob
// shadow. Children: "Surrender" (the living-enemy marker), "PushDirection"
// (HulkEnemyScript's `target`, facing backward: a dead brute is thrown away
// from what it faced), "PunchBox" (trigger tagged "EPunch", off until the
// punch clip opens it) and "DetectZone" (a sphere trigger of radius `zone` on
// its own kinematic body, with HulkDetectScript).
//
// The fighter ("Fighter", an ally): a dynamic upright body with a solid capsule
// and a hurt trigger, HumanScript, an Animator playing
// "animators/Fighter.controller.json", a teal minimap marker and a shadow.
// Children: "PunchBox" / "KickBox" (triggers tagged "HPunch" / "HKick": its
// blows hurt enemies like the hero's), three landing dust emitters,
// "Controls" (FighterBrain, which looks for enemies within `zone` metres),
// "HealthBar" (a Slider 0..100 drawn by AllyHealthBar over its head) and
// "youLose" (a knocked-out cloud over the body, off until it dies).
#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace brutes {

/// Detection radius of a brute, and sight radius of the fighter, when a level gives none.
inline constexpr float kDefaultZone = 14.0f;

/// A brute standing at `at` (feet), turned `yaw` degrees about +Y, under `parent`.
engine::GameObject* BuildBrute(engine::Engine& engine, glm::vec3 at, float yaw, float zone,
                               engine::GameObject* parent = nullptr);
/// The human fighter standing at `at`, turned `yaw` degrees, under `parent`.
engine::GameObject* BuildFighter(engine::Engine& engine, glm::vec3 at, float yaw, float zone,
                                 engine::GameObject* parent = nullptr);

}  // namespace brutes
