#pragma once
// PedestrianSpawner: the level kind "pedestrians" — a crowd wandering the city.
//
//   {"kind": "pedestrians", "count": 20, "area": [[x0, z0], [x1, z1]], "speed": 1.6}
//
// Each pedestrian stands on a random point of the pedestrians' ground (pavement,
// plaza, park, market square) of the level's navigation grid inside the area
// (so the "city" entry comes first). A pedestrian is a capsule mover with a
// kinematic rigid body, CivilianScript, CivilianForceImpact and an Animator
// playing "animators/Pedestrian.controller.json" (Walk, Fall) on the hero's
// joint rig ("characters/HeroRig.json") at pedestrian size, wearing one of the
// "characters/PedestrianN.glb" outfits in turn.
#include <glm/glm.hpp>
#include <string>

#include "engine/navigation/NavGrid.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class LevelEntry;

class PedestrianSpawner {
public:
    static constexpr int kOutfits = 3;
    static constexpr int kMaxCount = 200;
    /// The hero's rig is scaled to this for a pedestrian (about 1.75 m tall).
    static constexpr float kBodyScale = 0.68f;
    static constexpr float kSpeed = 1.6f;  ///< walking pace unless the entry gives "speed"

    /// The level kind: builds a "Pedestrians" group and its crowd; throws LevelError.
    static engine::GameObject* Spawn(engine::Engine& engine, const LevelEntry& entry,
                                     engine::GameObject* parent);
    /// One pedestrian at `at` (feet) wearing outfit `outfit` (0..kOutfits-1).
    static engine::GameObject* Build(engine::Engine& engine, glm::vec3 at, int outfit,
                                     engine::GameObject* parent);
    /// The navigation areas pedestrians walk on, in the level's grid (0 without one).
    static engine::AreaMask WalkableAreas(engine::Engine& engine);
};
