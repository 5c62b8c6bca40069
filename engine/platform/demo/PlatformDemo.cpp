// platform_demo: opens a window (the page's canvas on the web), clears it to a
// sky colour over a ground band, draws a square under every touch, and logs
// what the platform layer reports: screen and resizes, touches and keys, the
// system locale, a launch counter kept in the persistent settings, a content
// file and, with --fetch, downloads.
//
//   platform_demo [--headless] [--frames N] [--fetch URL]... [--fetch-limit BYTES]
//                 [--probe] [--check-display]
//
//   --frames N       quit after N frames (default: run until the window closes)
//   --fetch URL      download URL (time-out 10 s) and log the outcome; repeatable
//   --fetch-limit B  largest body accepted by --fetch (default 1 MB)
//   --probe          after frame 3, log the framebuffer's centre and top-left pixels
//   --check-display  print whether a window can be opened; exit status 0 = yes
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"

#ifndef PLATFORM_DEMO_CONTENT
#define PLATFORM_DEMO_CONTENT "content"  // the web edition preloads it at /content
#endif

namespace {

using engine::Log;
using namespace engine::platform;

struct Options {
    bool headless = false;
    bool probe = false;
    bool checkDisplay = false;
    long frames = 0;  // 0 = no limit
    std::vector<std::string> fetchUrls;
    size_t fetchLimit = 1 << 20;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--probe")
            options.probe = true;
        else if (arg == "--check-display")
            options.checkDisplay = true;
        else if (arg == "--frames" && hasValue)
            options.frames = std::atol(argv[++i]);
        else if (arg == "--fetch" && hasValue)
            options.fetchUrls.push_back(argv[++i]);
        else if (arg == "--fetch-limit" && hasValue)
            options.fetchLimit = std::strtoul(argv[++i], nullptr, 10);
        else
            Log::Warn("platform_demo: unknown argument " + arg);
    }
    return options;
}

std::string Vec(glm::vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", v.x, v.y);
    return text;
}

std::string Describe(const ScreenInfo& s) {
    char text[160];
    std::snprintf(text, sizeof text, "framebuffer %dx%d, window %dx%d, scale %.2f",
                  s.framebufferSize.x, s.framebufferSize.y, s.windowSize.x, s.windowSize.y,
                  s.contentScale.x);
    return text;
}

void LogInput(const InputState& input) {
    for (const Touch& touch : input.touches) {
        if (touch.phase == TouchPhase::Stationary) continue;
        Log::Info("platform_demo: touch " + std::to_string(touch.id) + " " +
                  std::string(TouchPhaseName(touch.phase)) + " at " + Vec(touch.position));
    }
    for (size_t k = 0; k < kKeyCount; ++k) {
        const ButtonState& key = input.keys[k];
        std::string name(KeyName(static_cast<Key>(k)));
        if (key.pressed) Log::Info("platform_demo: key " + name + " pressed");
        if (key.released) Log::Info("platform_demo: key " + name + " released");
    }
    if (input.scroll != glm::vec2(0.0f)) {
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f)", input.scroll.x, input.scroll.y);
        Log::Info(std::string("platform_demo: scroll ") + text);
    }
}

/// Sky over a ground band, and a square under every touch (scissored clears: no shaders).
void Draw(const ScreenInfo& screen, const InputState& input) {
    int width = screen.framebufferSize.x, height = screen.framebufferSize.y;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.53f, 0.78f, 0.96f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height / 4);
    glClearColor(0.30f, 0.55f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    int half = static_cast<int>(24.0f * screen.contentScale.x);
    for (const Touch& touch : input.touches) {
        int x = static_cast<int>(touch.position.x), y = height - static_cast<int>(touch.position.y);
        glScissor(x - half, y - half, 2 * half, 2 * half);
        if (touch.id == kMouseTouchId)
            glClearColor(0.95f, 0.35f, 0.20f, 1.0f);
        else
            glClearColor(0.98f, 0.85f, 0.20f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Probe(const ScreenInfo& screen) {
    auto pixel = [](int x, int y) {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        char text[48];
        std::snprintf(text, sizeof text, "%d,%d,%d", rgba[0], rgba[1], rgba[2]);
        return std::string(text);
    };
    int width = screen.framebufferSize.x, height = screen.framebufferSize.y;
    Log::Info("platform_demo: probe centre " + pixel(width / 2, height / 2) + " ground " +
              pixel(width / 2, height / 8));
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    if (options.checkDisplay) {
        bool available = DisplayAvailable();
        std::printf("display: %s\n", available ? "available" : "none");
        return available ? 0 : 1;
    }

    engine::Engine engine;
    PlatformConfig config;
    config.title = "Brawn City platform demo";
    config.headless = options.headless;
    std::string error;
    std::shared_ptr<Platform> platform = CreatePlatform(config, error);
    if (!platform) {
        Log::Error("platform_demo: " + error);
        return 1;
    }
    std::shared_ptr<HttpClient> http = HttpClient::Create();
    InstallPlatform(engine, platform, http);
    if (!options.headless) engine.SetSettingsStorage(CreatePersistentSettingsStorage("brawncity-platform-demo"));
    engine.resources().SetContentRoot(PLATFORM_DEMO_CONTENT);

    int launches = engine.settings().GetInt("demoLaunches") + 1;
    engine.settings().SetInt("demoLaunches", launches);
    engine.settings().Save();
    Log::Info("platform_demo: launches=" + std::to_string(launches) + " (" +
              engine.settings().storage().Describe() + ")");
    Log::Info("platform_demo: locale \"" + engine.systemLocale + "\"");
    Log::Info("platform_demo: screen " + Describe(platform->screen()));
    std::optional<std::string> content = engine.resources().ReadContentFile("demo.txt");
    Log::Info(
        "platform_demo: content " +
        (content ? "\"" + content->substr(0, content->find('\n')) + "\"" : std::string("missing")));
    platform->SetResizeCallback([](const ScreenInfo& screen) {
        Log::Info("platform_demo: resized to " + Describe(screen));
    });

    for (const std::string& url : options.fetchUrls) {
        http->Fetch(url, options.fetchLimit, 10.0, [url](HttpResult result) {
            if (result.ok)
                Log::Info("platform_demo: fetch ok " + std::to_string(result.body.size()) +
                          " bytes from " + url);
            else
                Log::Warn("platform_demo: fetch failed (" + result.error + ") for " + url);
        });
    }

    Platform* screenSource = platform.get();
    engine.AddSystem(engine::FramePhase::Input, [&engine, screenSource, options] {
        LogInput(screenSource->input());
        if (options.frames > 0 && engine.time().frameCount >= options.frames) engine.RequestQuit();
    });
    if (!options.headless) {
        engine.AddSystem(engine::FramePhase::Render, [&engine, screenSource, options] {
            Draw(screenSource->screen(), screenSource->input());
            if (options.probe && engine.time().frameCount == 3) Probe(screenSource->screen());
        });
    }

    EngineApp app(engine, *platform);
    RunMainLoop(*platform, app);
    Log::Info("platform_demo: ended after " + std::to_string(engine.time().frameCount) + " frames");
    return 0;
}
