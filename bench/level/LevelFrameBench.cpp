// One headless frame of a busy level, as the game runs it (engine, game, null
// renderer and audio): level 10's scene — its city with the static colliders and
// the navigation grid, the hero, the HUD, the mission flow — filled up to 100
// enemies, 30 cars and 50 pedestrians; and the same level
// with N agents added on top of its own in that mix (N enemies, 0.3 N cars,
// 0.5 N pedestrians; N = 10, 50, 100, 200), so the growth with the crowd shows.
// Goal: the busy level within 1 ms per frame (Release). BM_Level10BusyDraw times
// only the draw preparation of the busy level's frame (gathering, culling, sorting
// and batching every renderer on the null device), with the world held still.
//
// Agents are spawned through the level kinds (LevelSpawners), as level files
// do: "brawler", "shooter" and "brute" in turn on the streets, "traffic" routes
// along street lanes, "pedestrians" over the map. A kind nobody registered
// makes the benchmark stop with an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Http.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/setup/EngineSetup.h"
#include "game/framework/GameSetup.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "hosts/test/TestHost.h"

namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

/// The game on a headless engine, at the scene `scene`.
struct HeadlessGame {
    engine::Engine engine;

    explicit HeadlessGame(const char* scene) {
        engine::Log::SetStderrEnabled(false);
        engine::platform::PlatformConfig config;
        config.headless = true;
        std::string error;
        engine::EngineSetup setup;
        setup.platform = engine::platform::CreatePlatform(config, error);
        setup.http = engine::platform::HttpClient::Create();
        setup.audio = {engine::AudioOutput::Null, false};
        setup.device = engine::CreateNullDevice();
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::InstallEngine(engine, std::move(setup));
        InstallGame(engine, std::make_shared<TestHost>(engine));
        engine.LoadScene(scene);
        Run(1.0);
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) engine.RunFrame(kFrame);
    }
    int Living() const {
        return static_cast<int>(engine.FindGameObjectsWithTag("Surrender").size());
    }
    int Cars() const { return static_cast<int>(engine.FindGameObjectsWithTag("Traffic").size()); }
};

/// Spawns one level-file entry; false (with the error in `error`) when it cannot be built.
bool Spawn(engine::Engine& engine, const json& entry, std::string& error) {
    try {
        LevelSpawners::Spawn(engine, LevelEntry(entry, "bench"), nullptr);
        return true;
    } catch (const LevelError& failure) {
        error = failure.what();
        return false;
    }
}

/// `count` enemies on the streets between the blocks (centre lines at ±40 and ±120),
/// away from the plaza where the hero stands.
bool Enemies(engine::Engine& engine, int count, std::string& error) {
    const char* kinds[] = {"brawler", "shooter", "brute"};
    const float lines[] = {-120.0f, 120.0f, -40.0f, 40.0f};
    for (int i = 0; i < count; ++i) {
        const float line = lines[i % 4];
        const float along = -190.0f + static_cast<float>((i / 4) * 7 % 380);
        const bool alongX = (i / 2) % 2 == 0;
        const json at = alongX ? json::array({along, line}) : json::array({line, along});
        if (!Spawn(engine, {{"kind", kinds[i % 3]}, {"at", at}}, error)) return false;
    }
    return true;
}

/// `count` cars on routes of ten up and down the streets at x = -120, 120, -200 and 200
/// (lanes 5 m either side of the centre line, waypoints every 20 m).
bool Cars(engine::Engine& engine, int count, std::string& error) {
    const float streets[] = {-120.0f, 120.0f, -200.0f, 200.0f};
    for (int route = 0; count > 0; ++route) {
        const float x = streets[route % 4];
        json points = json::array();
        for (float z = -180.0f; z <= 180.0f; z += 20.0f) points.push_back({x + 5.0f, z});
        for (float z = 180.0f; z >= -180.0f; z -= 20.0f) points.push_back({x - 5.0f, z});
        json cars = json::array();
        const int here = std::min(count, 10);
        for (int k = 0; k < here; ++k)
            cars.push_back({{"spawnIndex", k * 3}, {"model", k % 2 ? "taxi" : "car1"}});
        count -= here;
        if (!Spawn(engine, {{"kind", "traffic"}, {"route", points}, {"cars", cars}}, error))
            return false;
    }
    return true;
}

bool Pedestrians(engine::Engine& engine, int count, std::string& error) {
    return count <= 0 ||
           Spawn(engine,
                 {{"kind", "pedestrians"},
                  {"count", count},
                  {"area", json::array({json::array({-200, -200}), json::array({200, 200})})}},
                 error);
}

void MeasureFrames(benchmark::State& state, HeadlessGame& game) {
    game.Run(2.0);  // the spawned settle (first frames, paths, animators)
    for (auto _ : state) game.engine.RunFrame(kFrame);
    state.counters["enemies"] = game.Living();
    state.counters["cars"] = game.Cars();
    // What a frame handles: meshes drawn and culled, contact events of the last step.
    if (const auto* renderer = game.engine.Service<engine::Renderer>()) {
        state.counters["drawn"] = renderer->lastStats().meshesDrawn;
        state.counters["culled"] = renderer->lastStats().meshesCulled;
    }
    if (auto* physics = game.engine.Service<engine::PhysicsWorld>())
        state.counters["events"] = static_cast<double>(physics->world().events().size());
}

/// Fills level 10 up to 100 enemies, 30 cars and 50 pedestrians; false (and why) if it cannot.
bool FillBusyLevel(HeadlessGame& game, std::string& error) {
    return Enemies(game.engine, std::max(0, 100 - game.Living()), error) &&
           Cars(game.engine, std::max(0, 30 - game.Cars()), error) &&
           Pedestrians(game.engine, 50, error);
}

/// Level 10 as its file builds it, filled up to 100 enemies, 30 cars and 50 pedestrians.
void BM_Level10Busy(benchmark::State& state) {
    HeadlessGame game("Level10");
    std::string error;
    if (!FillBusyLevel(game, error)) return state.SkipWithError(error.c_str());
    MeasureFrames(state, game);
}
BENCHMARK(BM_Level10Busy)->Unit(benchmark::kMicrosecond);

/// The busy level's draw preparation alone: the frame's render phase, the world still.
void BM_Level10BusyDraw(benchmark::State& state) {
    HeadlessGame game("Level10");
    std::string error;
    if (!FillBusyLevel(game, error)) return state.SkipWithError(error.c_str());
    auto* render = game.engine.Service<engine::RenderSystem>();
    if (!render) return state.SkipWithError("no render service");
    game.Run(2.0);
    for (auto _ : state) render->RenderFrame();
    state.counters["drawn"] = render->renderer().lastStats().meshesDrawn;
    state.counters["culled"] = render->renderer().lastStats().meshesCulled;
    state.counters["casters"] = render->renderer().lastStats().shadowCasters;
}
BENCHMARK(BM_Level10BusyDraw)->Unit(benchmark::kMicrosecond);

/// Level 10 with N more enemies, 0.3 N more cars and 0.5 N more pedestrians on top of its own.
void BM_Level10Crowd(benchmark::State& state) {
    HeadlessGame game("Level10");
    const int n = static_cast<int>(state.range(0));
    std::string error;
    const bool filled = Enemies(game.engine, n, error) &&
                        Cars(game.engine, (3 * n + 5) / 10, error) &&
                        Pedestrians(game.engine, n / 2, error);
    if (!filled) return state.SkipWithError(error.c_str());
    MeasureFrames(state, game);
    state.counters["added"] = n + (3 * n + 5) / 10 + n / 2;
}
BENCHMARK(BM_Level10Crowd)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
