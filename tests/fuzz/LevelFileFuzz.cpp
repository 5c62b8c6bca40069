// Level files. A level file is checked and spawned, or refused with a
// LevelError naming the file (and the thing, once its things spawn); it never
// crashes, and what it spawned runs a frame.
// The missions' own kinds are the game's; the other kinds are small stand-ins
// that read "at" as their spawners do.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/missions/LevelLoader.h"
#include "game/gameplay/missions/MissionComponents.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}

engine::GameObject* StandIn(engine::Engine& engine, const LevelEntry& entry,
                            engine::GameObject* parent) {
    engine::GameObject* thing = engine.CreateGameObject(entry.Kind(), parent);
    thing->transform().SetPosition(entry.PointOr("at", glm::vec3(0.0f)));
    return thing;
}

void Setup() {
    engine::Log::SetStderrEnabled(false);
    for (const char* kind : {"city", "brawler", "shooter", "brute", "fighter", "crate", "bin",
                             "traffic", "bus", "pedestrians"})
        LevelSpawners::Register(kind, StandIn);
    RegisterMissionComponents();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    engine::Engine engine;
    engine::ui::Install(engine);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelLoader::Level level;
    try {
        level = LevelLoader::Parse("Fuzz.json", text);
    } catch (const LevelError& error) {
        Require(std::string_view(error.what()).starts_with("Fuzz.json"));
        return 0;
    }
    engine::GameObject* root = engine.CreateGameObject("Level");
    try {
        LevelLoader::SpawnThings(engine, level, root);
    } catch (const LevelError& error) {
        Require(std::string_view(error.what()).starts_with("Fuzz.json: things["));
    }
    engine.RunFrame(1.0 / 60.0);
    return 0;
}
