// brawncity: the game's entry point on the desktop, in the browser and in
// headless runs. One code path for all of them; the platform layer picks the
// back end, the --host option the host around the game.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "AutomationDriver.h"
#include "CameraShake.h"
#include "DeveloperKeys.h"
#include "FrameStats.h"
#include "Gallery.h"
#include "Options.h"
#include "automation/AutomationProtocol.h"
#include "automation/LineSession.h"
#include "automation/StdioHost.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopOverlayUi.h"
#include "engine/core/Engine.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/platform/WebPage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/setup/EngineSetup.h"
#include "game/framework/GameSetup.h"
#include "game/gameplay/missions/Autopilot.h"
#include "web/PageFont.h"
#include "web/PageHost.h"

namespace {

namespace platform = engine::platform;

/// Runs the engine's frames; stops after --frames frames and writes --screenshot then.
/// With --frames every frame lasts 1/60 s of game time, as in headless runs, so a
/// frame count means the same moment of the game on a fast machine and a slow one.
class GameApp final : public platform::App {
public:
    // The options are kept by reference and must outlive this object; main holds them until the
    // loop has returned.
    GameApp(engine::Engine& engine, platform::Platform& source, engine::Renderer& renderer,
            const app::Options& options)
        : engine_(engine),
          frame_(engine, source),
          platform_(source),
          renderer_(renderer),
          options_(options) {}
    void Frame(double realDeltaSeconds) override {
        const auto start = std::chrono::steady_clock::now();
        // The measured time still goes to the statistics below: only the game's step is fixed, not
        // the figures.
        frame_.Frame(options_.frames ? platform::kHeadlessFrameSeconds : realDeltaSeconds);
        if (options_.frameStats)
            stats_.Add(engine_.activeSceneName(),
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                           .count());
        // Without a limit the method ends here each time and the game runs until something else
        // stops it. With a limit of 60, calls 1 to 59 return and the 60th goes on to the picture
        // and the quit request.
        if (!options_.frames || ++framesRun_ < *options_.frames) return;
        if (options_.screenshot) {
            const std::string error = renderer_.SaveScreenshot(*options_.screenshot);
            if (error.empty())
                engine::Log::Info("screenshot written: " + *options_.screenshot);
            else
                engine::Log::Error("screenshot failed: " + error);
        }
        // Requested even when the screenshot failed; the failure is only logged.
        platform_.RequestQuit();
    }
    void Stopped() override {
        // Closes the last scene's figures. Without --frame-stats nothing was added, so this logs
        // nothing.
        stats_.Finish();
        frame_.Stopped();
    }

private:
    engine::Engine& engine_;
    platform::EngineApp frame_;
    platform::Platform& platform_;
    engine::Renderer& renderer_;
    const app::Options& options_;
    long framesRun_ = 0;
    app::FrameStats stats_;
};

// Does not fail: a configuration that cannot be loaded becomes a warning and a default-constructed
// record.
hosts::DesktopHostConfig LoadDesktopConfig() {
    std::string error;
    if (auto config = hosts::DesktopHostConfig::Load(BRAWN_DESKTOP_CONFIG, error)) return *config;
    engine::Log::Warn("desktop host: " + error + "; using the built-in channel record");
    return {};
}

/// The page's Module.brawnQuery: the automation protocol's "state", "find" and
/// "dump" lines, answered with their JSON line; other lines are refused.
void AnswerStateQueries(app::AutomationDriver& driver) {
    platform::AnswerPageQueries([&driver](const std::string& line) {
        // With exceptions switched off, bad JSON gives a discarded value, which is not an object
        // and so falls into the refusal below.
        const nlohmann::json question = nlohmann::json::parse(line, nullptr, false);
        // The order matters: each test makes the next one valid, as a const JSON object must not
        // be indexed with a key it lacks.
        const bool asks = question.is_object() && question.contains("control") &&
                          question["control"].is_string() &&
                          (question["control"] == "state" || question["control"] == "find" ||
                           question["control"] == "dump");
        if (!asks) return std::string(R"({"error":"only state, find and dump lines"})");
        std::string answer;
        // A protocol is made for each query, with an output that stores the line in a local
        // string. If several lines were written, only the last would be returned.
        hosts::AutomationProtocol protocol(driver, [&answer](const std::string& out) { answer = out; });
        protocol.HandleLine(line);
        return answer;
    });
}

/// The automation host: commands out as JSON lines on stdout, lines in from stdin.
int RunAutomation(engine::Engine& engine, platform::Platform& source, engine::Renderer& renderer,
                  bool headless, bool autoplay, bool frameStats) {
    // Flushed after each line, because a program reading from the pipe would otherwise wait for
    // output that still sits in the buffer.
    auto writeLine = [](const std::string& line) {
        std::cout << line << '\n';
        std::cout.flush();
    };
    InstallGame(engine, std::make_shared<hosts::StdioHost>(writeLine));
    if (autoplay) Autopilot::Switch(engine, true);
    // This path does not enter RunMainLoop: game time moves when the protocol has the driver run
    // frames.
    app::AutomationDriver driver(engine, source, &renderer, headless);
    app::FrameStats stats;
    // Without the flag the driver gets no collector, so the statistics stay empty and the Finish
    // call below logs nothing.
    if (frameStats) driver.SetFrameStats(&stats);
    hosts::AutomationProtocol protocol(driver, writeLine);
    // Done before the session starts, so a reader that goes away shows up as OutputFailed and the
    // steps after the session still run.
    hosts::IgnoreBrokenPipes();
    // The session goes on only while neither the driver nor the game itself has asked to quit.
    const hosts::SessionEnd end = hosts::RunLineSession(std::cin, std::cout, protocol, [&] {
        return !driver.quitRequested() && !engine.quitRequested();
    });
    if (end == hosts::SessionEnd::OutputFailed)
        engine::Log::Warn("automation: the host stopped reading; ending the run");
    stats.Finish();
    // Saves settings changes that are still waiting before the process ends, also when the output
    // has failed.
    engine.settings().SavePending();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed =
        app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before --help, so a wrong option next to --help still prints the error. The exit code
    // is 2 for a bad command line and 1 when no window or drawing device can be made.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brawncity: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    // Declared before the overlay, the driver and the app objects that hold references to it, so
    // it is destroyed after them.
    engine::Engine engine;
    platform::PlatformConfig config;
    config.title = "Brawn City";
    config.headless = options.headless;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    std::string error;
    std::shared_ptr<platform::Platform> window = platform::CreatePlatform(config, error);
    if (!window) {
        std::fprintf(stderr,
                     "brawncity: %s\nNo window here: use --headless, or serve the web edition with "
                     "'tools/play.sh --web'.\n",
                     error.c_str());
        return 1;
    }
    if (options.prefs)
        engine.SetSettingsStorage(std::make_unique<engine::FileSettingsStorage>(*options.prefs));
    else
        engine.SetSettingsStorage(platform::CreatePersistentSettingsStorage(kGameStorageName));
    // Seeded before the game is installed, so random draws made during installation repeat as
    // well.
    if (options.seed) engine.random().Seed(*options.seed);
    engine.resources().SetContentRoot(options.content.empty() ? BRAWN_DEFAULT_CONTENT
                                                              : options.content);

    const bool web = window->backend() == platform::Backend::Web;
    engine::EngineSetup setup;
    setup.renderer.defaultFont = "fonts/BrawnSans.ttf";
    setup.platform = window;
    setup.http = platform::HttpClient::Create();
    // Headless runs get the null audio output, and the web edition goes without the audio worker
    // thread.
    setup.audio = {options.headless ? engine::AudioOutput::Null : engine::AudioOutput::Device,
                   /*workerThread=*/!web};
    // A headless run does not touch OpenGL ES, so it also works where no such device can be
    // created.
    if (options.headless) {
        setup.device = engine::CreateNullDevice();
    } else {
        engine::RenderDeviceResult gles = engine::CreateGlesDevice();
        if (!gles.device) {
            std::fprintf(stderr, "brawncity: cannot draw: %s\n", gles.error.c_str());
            return 1;
        }
        setup.device = std::move(gles.device);
    }
    // The setup is moved from here and must not be used afterwards. The renderer reference it
    // yields serves each of the paths below.
    engine::Renderer& renderer = engine::InstallEngine(engine, std::move(setup)).renderer;

    // The automation and gallery paths install the game with a host of their own, so they must
    // return before the InstallGame calls further down.
    if (options.host == "stdio")
        return RunAutomation(engine, *window, renderer, options.headless, options.autoplay,
                             options.frameStats);
    if (options.gallery) return app::RunGallery(engine, *window, renderer, *options.gallery);
    if (web) {  // the page around the game is its host
        platform::ConnectPageMessages(engine);
        // The gallery and debug keys; the page, not a simulated host, sends ads and events.
        app::InstallDeveloperKeys(engine, *window, nullptr);
        InstallGame(engine, std::make_shared<hosts::PageHost>());
        hosts::PageFont::Install(engine);
        // Only state, find and dump lines reach this driver, and they need neither a renderer nor
        // a frame of their own; the game loop below runs the frames. The page's handler keeps a
        // reference to it, so it has to live as long as queries can come in.
        app::AutomationDriver probe(engine, *window, nullptr, /*headless=*/true);
        AnswerStateQueries(probe);
        engine::Log::Info("Brawn City starting in the page");
        GameApp game(engine, *window, renderer, options);
        platform::RunMainLoop(*window, game);
        return 0;
    }

    // Created before the host, which takes it as an argument. Its shake requests end up in
    // ShakeWorldCamera.
    hosts::DesktopOverlayUi overlay(engine);
    overlay.SetShakeHandler([&engine](float seconds) { app::ShakeWorldCamera(engine, seconds); });
    auto host = std::make_shared<hosts::DesktopHost>(engine, LoadDesktopConfig(), overlay);
    // Both callbacks own a share of the host, so it stays alive as long as the key systems that
    // call it.
    app::InstallDeveloperKeys(engine, *window,
                              [host] { host->ForceOperate(hosts::DesktopHost::kLuckyBagRain); },
                              [host] { host->SendSampleNativeAds(); });
    InstallGame(engine, host);
    if (options.autoplay) Autopilot::Switch(engine, true);  // it plays each level that runs

    engine::Log::Info(options.headless ? "Brawn City starting headless" : "Brawn City starting");
    // Headless runs with the desktop host come through here too; they differ in the platform,
    // drawing device and audio output chosen above.
    GameApp game(engine, *window, renderer, options);
    platform::RunMainLoop(*window, game);
    return 0;
}
