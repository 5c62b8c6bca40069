// brute_snapshot: a picture of brutes and the fighter in a level scene, to look
// at how they read on screen. Loads "Level1" (past the privacy gate), spawns a
// brute chasing the hero, one knocked out, and the fighter squaring up to a
// third, runs a few seconds of game time and writes the last frame:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tests/game/brutes/brute_snapshot out.png
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/setup/EngineSetup.h"
#include "game/framework/GameSetup.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"
#include "game/gameplay/hero/GameTags.h"
#include "hosts/test/TestHost.h"

namespace {

namespace platform = engine::platform;

// The label stands where a level file's name and entry path would, so a LevelError about a bad
// entry names "snapshot" as its source.
engine::GameObject* Spawn(engine::Engine& engine, const nlohmann::json& entry) {
    return LevelSpawners::Spawn(engine, LevelEntry(entry, "snapshot"), nullptr);
}

// Wraps the engine's own frame handler and runs a fixed script by frame count: load at frame 2,
// populate at 20, save and quit at 120. It holds references only, so the engine, platform and
// renderer must outlive it.
class Snapshot final : public platform::App {
public:
    Snapshot(engine::Engine& engine, platform::Platform& source, engine::Renderer& renderer,
             std::string out)
        : frame_(engine, source),
          engine_(engine),
          platform_(source),
          renderer_(renderer),
          out_(std::move(out)) {}

    // The elapsed time passed in is ignored for a fixed step, so a slow machine draws the same
    // game moment. The script acts after the engine's frame: brutes spawned at the end of frame 20
    // get frames 21 to 120, 100 in all, before the picture.
    void Frame(double) override {
        frame_.Frame(platform::kHeadlessFrameSeconds);
        ++frames_;
        if (frames_ == 2) engine_.LoadScene("Level1");
        if (frames_ == 20) Populate();
        if (frames_ == 20 + 100) {
            const std::string error = renderer_.SaveScreenshot(out_);
            std::fprintf(stderr, "%s\n", error.empty() ? ("wrote " + out_).c_str() : error.c_str());
            platform_.RequestQuit();
        }
    }
    void Stopped() override { frame_.Stopped(); }

private:
    // Places everyone relative to the hero, or to the world origin when no object is tagged
    // Player. The grid is centred on the origin either way and covers 80 by 80 m.
    void Populate() {
        engine::NavGridSettings grid;
        grid.groundMin = {-40.0f, -40.0f};
        grid.groundMax = {40.0f, 40.0f};
        grid.agentRadius = 0.8f;
        engine::InstallNavigation(engine_, grid);
        engine::GameObject* hero = engine_.FindWithTag(GameTags::Player);
        const glm::vec3 at = hero ? hero->transform().position() : glm::vec3(0.0f);
        Spawn(engine_, {{"kind", "brute"}, {"at", {at.x - 3.0f, at.z + 15.0f}}, {"yaw", 160}});
        // The hero is about 8.3 m away, far outside this 1 m zone.
        engine::GameObject* down =
            Spawn(engine_, {{"kind", "brute"}, {"at", {at.x - 4.5f, at.z + 7.0f}}, {"zone", 1}});
        // 200 equals a brute's full health, so this kills it before its first frame. The death
        // clip later switches the body off, so the picture has to be taken while it still lies
        // there.
        down->GetComponent<HulkEnemyScript>()->enemyDie(200.0f);
        Spawn(engine_,
              {{"kind", "brute"}, {"at", {at.x + 4.5f, at.z + 8.5f}}, {"yaw", -90}, {"zone", 1}});
        // About 3.4 m from the third brute, closer than to the other two and well within the
        // fighter's 14 m sight.
        Spawn(engine_, {{"kind", "fighter"}, {"at", {at.x + 1.5f, at.z + 7.0f}}, {"yaw", 60}});
    }

    platform::EngineApp frame_;
    engine::Engine& engine_;
    platform::Platform& platform_;
    engine::Renderer& renderer_;
    std::string out_;
    int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "brutes.png";
    engine::Engine engine;
    platform::PlatformConfig config;
    config.title = "Brutes";
    std::string error;
    std::shared_ptr<platform::Platform> window = platform::CreatePlatform(config, error);
    if (!window) {
        std::fprintf(stderr, "brute_snapshot: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    engine.SetSettingsStorage(std::make_unique<engine::MemorySettingsStorage>());
    engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
    engine::EngineSetup setup;
    setup.renderer.defaultFont = "fonts/BrawnSans.ttf";
    setup.platform = window;
    setup.http = platform::HttpClient::Create();
    setup.audio = {engine::AudioOutput::Null, false};
    engine::RenderDeviceResult gles = engine::CreateGlesDevice();
    if (!gles.device) {
        std::fprintf(stderr, "brute_snapshot: cannot draw: %s\n", gles.error.c_str());
        return 1;
    }
    setup.device = std::move(gles.device);
    engine::Renderer& renderer = engine::InstallEngine(engine, std::move(setup)).renderer;
    InstallGame(engine, std::make_shared<TestHost>(engine));
    // Declared last, so it is destroyed before the objects it refers to.
    Snapshot app(engine, *window, renderer, out);
    platform::RunMainLoop(*window, app);
    return 0;
}
