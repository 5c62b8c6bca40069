/*
 * Turns a numbered JSON file into a checked Level and then into scene objects. Read() fetches the
 * text and hands it to Parse(), which validates the top level and returns a Level holding the
 * whole document. SpawnThings() later goes back to that document through Level::Thing(), so the
 * Level must keep its json unchanged until then.
 */
#include "game/gameplay/missions/LevelLoader.h"

#include <initializer_list>

#include "engine/core/Engine.h"
#include "game/framework/LevelSpawners.h"

namespace {

/// Refuses keys other than `known` in `entry`, naming the first stranger.
void OnlyKeys(const LevelEntry& entry, std::initializer_list<std::string_view> known) {
    // A misspelt key such as "tiem" is reported here instead of being ignored.
    for (const auto& [key, value] : entry.Json().items()) {
        bool listed = false;
        for (std::string_view name : known) listed = listed || key == name;
        if (!listed) entry.Fail("unknown key \"" + key + "\"");
    }
}

}  // namespace

LevelEntry LevelLoader::Level::Thing(std::size_t index) const {
    return LevelEntry(json.at("things").at(index),
                      file + ": things[" + std::to_string(index) + "]");
}

std::string LevelLoader::PathOf(int number) {
    return "levels/Level" + std::to_string(number) + ".json";
}

LevelLoader::Level LevelLoader::Read(engine::Engine& engine, int number) {
    const std::string file = "Level" + std::to_string(number) + ".json";
    // Only a missing file ends here; an empty one goes on to Parse() and fails there as not JSON.
    std::optional<std::string> text = engine.resources().ReadContentFile(PathOf(number));
    if (!text) throw LevelError(file + ": no such level file (" + PathOf(number) + ")");
    return Parse(file, *text);
}

LevelLoader::Level LevelLoader::Parse(std::string file, std::string_view text) {
    Level level;
    level.file = std::move(file);
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    level.json = nlohmann::json::parse(text, nullptr, false);
    if (level.json.is_discarded()) {
        // Parse again for the message: where the text stops being JSON.
        try {
            level.json = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& error) {  // syntax, or a number out of range
            throw LevelError(level.file + ": not JSON: " + error.what());
        }
        throw LevelError(level.file + ": not JSON");
    }
    if (!level.json.is_object()) throw LevelError(level.file + ": expected an object");
    const LevelEntry top(level.json, level.file);
    OnlyKeys(top, {"time", "intro", "spawn", "things"});
    level.time = top.Number("time");
    if (level.time < 0.0f) top.Fail("\"time\" must be at least 0");
    if (!top.Has("intro")) top.Fail("missing \"intro\"");
    level.intro = top.BoolOr("intro", false);
    if (!top.Has("spawn")) top.Fail("missing \"spawn\"");
    // The Has() check above must come first: operator[] on a non-const json object would insert a
    // null "spawn" when the key is absent.
    const LevelEntry spawn(level.json["spawn"], level.file + ": spawn");
    OnlyKeys(spawn, {"at", "yaw"});
    level.spawnAt = spawn.Point("at");
    level.spawnYaw = spawn.NumberOr("yaw", 0.0f);
    if (!top.Has("things")) top.Fail("missing \"things\"");
    level.thingCount = top.Count("things");
    // Kind() is called for its checks alone and the result is dropped, so a faulty entry fails
    // while nothing has been built.
    for (std::size_t i = 0; i < level.thingCount; ++i) level.Thing(i).Kind();
    return level;
}

void LevelLoader::SpawnThings(engine::Engine& engine, const Level& level,
                              engine::GameObject* parent) {
    // A separate pass before spawning, so an unknown kind in the last entry fails before the first
    // object exists. It looks at top-level things only; the entries of a mission point's wave are
    // reached when that point is built.
    for (std::size_t i = 0; i < level.thingCount; ++i) {
        const LevelEntry thing = level.Thing(i);
        if (!LevelSpawners::Find(thing.Kind())) thing.Fail("unknown kind \"" + thing.Kind() + "\"");
    }
    for (std::size_t i = 0; i < level.thingCount; ++i)
        LevelSpawners::Spawn(engine, level.Thing(i), parent);
}
