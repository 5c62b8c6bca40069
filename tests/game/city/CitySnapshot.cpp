// city_snapshot: pictures of the city from the hero's camera, for looking at
// the look of the map (not a test). Builds a level scene from the "city" and
// "pedestrians" kinds with the heroes, camera rig and HUD, puts the hero at
// (x, z) facing `yaw`, lets the crowd walk for a second and writes a PNG.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tests/game/city/city_snapshot
//       out.png [x z yaw [tilt]]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/setup/EngineSetup.h"
#include "game/framework/GameScene.h"
#include "game/framework/GameScenes.h"
#include "game/framework/GameSetup.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/hero/HeroComponents.h"
#include "game/gameplay/hero/RunPlayerController.h"
#include "hosts/test/TestHost.h"

namespace {

// Fills the "CityShot" scene. The city comes first in the list because the pedestrians need its
// navigation grid.
void BuildCityShot(engine::Engine& engine) {
    static const nlohmann::json things = nlohmann::json::parse(R"([
        {"kind": "city", "map": "levels/City.json"},
        {"kind": "pedestrians", "count": 30, "area": [[-50, -50], [50, 50]]}])");
    for (std::size_t i = 0; i < things.size(); ++i)
        LevelSpawners::Spawn(
            engine, LevelEntry(things[i], "shot: things[" + std::to_string(i) + "]"), nullptr);
    auto heroes = BuildHeroSetup(engine, kHeroSkinCount);
    engine::GameObject* script = engine.CreateGameObject("GameScene");
    // The object stays inactive while GameScene is added and given its players, and is switched on
    // once the list is in place.
    script->SetActive(false);
    script->AddComponent<GameScene>()->players = std::move(heroes);
    script->SetActive(true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: city_snapshot out.png [x z yaw [tilt]]\n");
        return 2;
    }
    const std::string out = argv[1];
    // Position and yaw are taken together or not at all: with fewer than three numbers all of them
    // stay 0. Text that is not a number also reads as 0.
    const float x = argc > 4 ? std::strtof(argv[2], nullptr) : 0.0f;
    const float z = argc > 4 ? std::strtof(argv[3], nullptr) : 0.0f;
    const float yaw = argc > 4 ? std::strtof(argv[4], nullptr) : 0.0f;
    const float tilt = argc > 5 ? std::strtof(argv[5], nullptr) : 0.0f;

    engine::Engine engine;
    engine::platform::PlatformConfig config;
    config.title = "city snapshot";
    std::string error;
    std::shared_ptr<engine::platform::Platform> window =
        engine::platform::CreatePlatform(config, error);
    if (!window) {
        std::fprintf(stderr, "city_snapshot: %s\n", error.c_str());
        return 1;
    }
    engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
    // Comes after the window, since OpenGL ES calls need a current context.
    engine::RenderDeviceResult gles = engine::CreateGlesDevice();
    if (!gles.device) {
        std::fprintf(stderr, "city_snapshot: %s\n", gles.error.c_str());
        return 1;
    }
    engine::EngineSetup setup;
    setup.renderer.defaultFont = "fonts/BrawnSans.ttf";
    // Shares ownership of the window, which the frame loop below goes on using, whereas the device
    // is handed over by move.
    setup.platform = window;
    setup.http = engine::platform::HttpClient::Create();
    setup.audio = {engine::AudioOutput::Null, false};
    setup.device = std::move(gles.device);
    engine::Renderer& renderer = engine::InstallEngine(engine, std::move(setup)).renderer;
    InstallGame(engine, std::make_shared<TestHost>(engine));
    engine.scenes().Add("CityShot", BuildCityShot);
    engine.LoadScene("CityShot");

    engine::platform::EngineApp app(engine, *window);
    // Advances the game by a fixed 1/60 s, however long drawing takes. EndFrame is left to the
    // caller so that the last frame can be held back.
    auto frame = [&] {
        window->BeginFrame();
        app.Frame(1.0 / 60.0);
    };
    // Gives the scene some frames to come up before the hero and camera rig are looked up. If
    // either is missing, its placement is skipped and the picture is still taken.
    for (int i = 0; i < 10; ++i) {
        frame();
        window->EndFrame();
    }
    if (RunPlayerController* hero = RunPlayerController::instance.get()) {
        hero->transform().SetPosition({x, 0.3f, z});
        hero->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    }
    if (engine::GameObject* rig = engine.Find("CameraRig")) {
        // Takes the same yaw as the hero, so the camera looks the way he faces.
        rig->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        // Tilt goes on the pivot's local angles, so it adds to the rig's yaw instead of replacing
        // it.
        if (engine::GameObject* pivot = engine.Find("CameraRig/Pivot"))
            pivot->transform().SetLocalEulerAngles({tilt, 0.0f, 0.0f});
    }
    for (int i = 0; i < 60; ++i) {
        frame();
        // The 60th frame is not ended here: the screenshot is read first, because a back buffer's
        // contents may be lost once it is presented.
        if (i + 1 < 60) window->EndFrame();
    }
    // An empty string means success. The statistics are printed either way, and a failed save then
    // gives exit code 1.
    error = renderer.SaveScreenshot(out);
    const engine::FrameStats& stats = renderer.lastStats();
    std::printf("%s: %d draws, %d triangles, %d meshes drawn, %d culled\n", out.c_str(),
                stats.drawCalls, stats.triangles, stats.meshesDrawn, stats.meshesCulled);
    if (!error.empty()) std::fprintf(stderr, "city_snapshot: %s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
