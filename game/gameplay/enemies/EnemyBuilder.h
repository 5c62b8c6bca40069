#pragma once
// EnemyBuilder: the street enemies and breakable props of a level.
//
// A street enemy ("Brawler" or "Shooter", tagged "Enemy") is a rigid body with
// a solid capsule, a slightly larger trigger capsule that takes the hits,
// EnemyScript, an Animator ("animators/Brawler.controller.json" or
// "animators/Shooter.controller.json") and a minimap marker. Its body is the
// hero's joint rig at street size carrying "characters/Brawler.glb" or
// "characters/Shooter.glb". Children:
//   PunchBox ("EPunch"), KickBox ("EKick")  trigger boxes, off until the clips open them
//   Surrender ("Surrender")                 active while the enemy lives
//   HitFlash                                sparks on every strike taken
//   DetectZone   a sphere trigger of radius `zone` on its own kinematic body and the
//                layer "EnemyZone" (it meets only the hero's layer), with DetectPlayer
//                (brawler) or EnemyShoot (shooter)
//   SpinnerZone  a small sphere trigger with SpinnerDetection
//   Muzzle       (shooter) the muzzle flash particles and light; bullets start here
// The first enemy of a scene also makes "CameraX" (a camera, off) when there is none.
//
// Props: a crate or a bin, solid, with DestroyCube and a burst of splinters.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace enemies {

enum class EnemyKind { Brawler, Shooter };
enum class PropKind { Crate, Bin };

/// Per-enemy values a level may set.
struct EnemySettings {
    glm::vec3 at{0.0f};
    float yaw = 0.0f;          // degrees about +Y; 0 faces +Z
    float distancemin = 0.0f;  // stop / firing distance, metres
    float speed = 0.0f;        // approach speed, metres per second
    float zone = 0.0f;         // detection radius, metres
};

/// The defaults of each kind: a brawler stops to punch at 1.6 m, runs at 3.5 m/s
/// and sees 14 m; a shooter fires from 12 m, walks at 3 m/s and sees 20 m.
EnemySettings DefaultSettings(EnemyKind kind);

/// The layer of the detection zones.
inline constexpr int kZoneLayer = 11;

engine::GameObject* BuildEnemy(engine::Engine& engine, EnemyKind kind,
                               const EnemySettings& settings, engine::GameObject* parent);
engine::GameObject* BuildProp(engine::Engine& engine, PropKind kind, glm::vec3 at, float yaw,
                              engine::GameObject* parent);
/// "CameraX": a camera (off) that the slow-motion cut-ins switch on; made once.
engine::GameObject* EnsureCutInCamera(engine::Engine& engine);

}  // namespace enemies
