// brawncity: the game's entry point on the desktop, in the browser and in
// headless runs. One code path for all three; the platform layer picks the
// back end.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Options.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/Platform.h"

namespace {

using engine::platform::Backend;

/// Runs the engine's frames and stops after --frames frames when asked.
class GameApp final : public engine::platform::App {
public:
    GameApp(engine::Engine& engine, engine::platform::Platform& platform, std::optional<long> frameLimit)
        : frame_(engine, platform), platform_(platform), frameLimit_(frameLimit) {}
    void Frame(double realDeltaSeconds) override {
        frame_.Frame(realDeltaSeconds);
        if (frameLimit_ && ++framesRun_ >= *frameLimit_) platform_.RequestQuit();
    }

private:
    engine::platform::EngineApp frame_;
    engine::platform::Platform& platform_;
    std::optional<long> frameLimit_;
    long framesRun_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brawncity: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    engine::Engine engine;
    engine::platform::PlatformConfig config;
    config.headless = options.headless;
    std::string error;
    std::shared_ptr<engine::platform::Platform> platform = engine::platform::CreatePlatform(config, error);
    if (!platform) {
        std::fprintf(stderr,
                     "brawncity: %s\nNo window here: use --headless, or serve the web edition with "
                     "'tools/play.sh --web'.\n",
                     error.c_str());
        return 1;
    }
    engine::platform::InstallPlatform(engine, platform, engine::platform::HttpClient::Create());
    if (options.prefs)
        engine.SetSettingsStorage(std::make_unique<engine::FileSettingsStorage>(*options.prefs));
    else
        engine.SetSettingsStorage(engine::platform::CreatePersistentSettingsStorage());
    if (options.seed) engine.random().Seed(*options.seed);
    engine.resources().SetContentRoot(options.content.empty() ? BRAWN_DEFAULT_CONTENT : options.content);

    const bool web = platform->backend() == Backend::Web;
    engine::InstallAudio(engine, {options.headless ? engine::AudioOutput::Null : engine::AudioOutput::Device,
                                  /*workerThread=*/!web});

    engine::Log::Info(options.headless ? "Brawn City starting headless" : "Brawn City starting");
    GameApp game(engine, *platform, options.frames);
    engine::platform::RunMainLoop(*platform, game);
    return 0;
}
