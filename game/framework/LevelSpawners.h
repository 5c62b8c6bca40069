#pragma once
// LevelSpawners: what each kind of entry in a level file becomes in the scene.
//
// A level file (content/levels/LevelN.json) lists the things of a level, each a
// JSON object with a "kind" ("city", "brawler", "traffic", "MissionPointScript"...).
// The part of the game that owns a kind registers a spawner for it once, at
// start-up; the level loader looks each entry's kind up and calls its spawner.
// A spawner that cannot build its entry throws LevelError naming the place
// (LevelEntry does this for every field it reads).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/LevelEntry.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// Builds the thing `entry` describes under `parent` (null: the scene root) and
/// returns its root object (null when the thing has no single root, e.g. a crowd).
using Spawner = std::function<engine::GameObject*(engine::Engine& engine, const LevelEntry& entry,
                                                  engine::GameObject* parent)>;

class LevelSpawners {
public:
    /// Registers (or replaces) the spawner of `kind`.
    static void Register(std::string kind, Spawner spawner);
    /// The spawner of `kind`, or null when nothing registered it.
    static const Spawner* Find(std::string_view kind);
    /// Every registered kind, sorted.
    static std::vector<std::string> Kinds();
    /// Spawns `entry` through its kind's spawner; an unknown kind is a LevelError.
    static engine::GameObject* Spawn(engine::Engine& engine, const LevelEntry& entry,
                                     engine::GameObject* parent);
};
