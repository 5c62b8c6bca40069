#pragma once
// LevelLoader: reads a level file ("levels/LevelN.json", content/levels/) and
// spawns its things. The top level (see content/levels/FORMAT.md):
//
//   {"time": 180, "intro": true, "spawn": {"at": [0, 0], "yaw": 0}, "things": [...]}
//
// Everything is checked before anything is built: the four keys (and no other),
// their types, and that every thing is an object whose "kind" has a spawner.
// Then the things are spawned in file order through LevelSpawners. Any fault
// is a LevelError naming the file and the place ("Level3.json: things[4].wave[1]:
// missing \"at\"").
#include <cstddef>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/framework/LevelEntry.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class LevelLoader {
public:
    /// A checked level file.
    struct Level {
        std::string file;         // "Level3.json", for messages
        nlohmann::json json;      // the whole file
        float time = 0.0f;        // seconds of the countdown, >= 0
        bool intro = false;       // the intro box types its text
        glm::vec3 spawnAt{0.0f};  // where the hero starts (ground point)
        float spawnYaw = 0.0f;    // degrees, 0 = +Z
        std::size_t thingCount = 0;
        /// Entry `index` of "things", named "Level3.json: things[index]".
        LevelEntry Thing(std::size_t index) const;
    };

    /// The resource path of level `number` ("levels/Level3.json").
    static std::string PathOf(int number);
    /// Reads and checks level `number` through the engine's resources.
    static Level Read(engine::Engine& engine, int number);
    /// Checks the text of a level file; `file` names it in errors.
    static Level Parse(std::string file, std::string_view text);
    /// Checks that every thing's kind has a spawner, then spawns them in order under `parent`.
    static void SpawnThings(engine::Engine& engine, const Level& level, engine::GameObject* parent);
};
