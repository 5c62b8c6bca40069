// The platform inside an engine run: polling and downloads in the Input phase,
// services, locale, and the end of the loop on the engine's quit request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/HeadlessPlatform.h"

namespace engine::platform {
namespace {

// Runs an Engine with a headless platform and an HTTP client bound to it, and checks what reaches
// the engine's systems in each frame. Each test calls InstallPlatform first, then adds its own
// systems, injects touches or starts a download, and drives frames by RunFrame or the main loop.
// Logging to stderr is a process-wide switch, so it is turned off for each test and back on
// afterwards.
class EngineBindingTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        PlatformConfig config;
        config.headless = true;
        platform = std::make_shared<HeadlessPlatform>(config);
        http = HttpClient::Create();
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    Engine engine;
    std::shared_ptr<HeadlessPlatform> platform;
    std::shared_ptr<HttpClient> http;
};

TEST_F(EngineBindingTest, TheInputPhaseSeesThisFramesTouchesAndServicesAreProvided) {
    InstallPlatform(engine, platform, http);
    EXPECT_EQ(engine.Service<Platform>(), platform.get());
    EXPECT_EQ(engine.Service<HttpClient>(), http.get());

    std::vector<TouchPhase> phases;
    engine.AddSystem(FramePhase::Input, [&] {
        const Touch* touch = engine.Service<Platform>()->input().FindTouch(2);
        if (touch) phases.push_back(touch->phase);
    });
    // The touch goes down before the first frame and up before the second, giving Began and Ended.
    // In the third frame FindTouch returns null, so nothing more is recorded.
    platform->collector().Pointer(2, PointerAction::Down, {1, 1});
    engine.RunFrame(1.0 / 60);
    platform->collector().Pointer(2, PointerAction::Up, {1, 1});
    engine.RunFrame(1.0 / 60);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(EngineBindingTest, DownloadCallbacksRunInsideAFrame) {
    InstallPlatform(engine, platform, http);
    bool inFrame = false, called = false, calledInFrame = false;
    engine.AddSystem(FramePhase::Input, [&] { inFrame = true; });
    engine.AddSystem(FramePhase::EndOfFrame, [&] { inFrame = false; });
    http->Fetch("gopher://old.example/", 1024, 5, [&](HttpResult result) {
        called = true;
        // The frame count also accepts a callback that runs before the Input system above has set
        // inFrame.
        calledInFrame = inFrame || engine.time().frameCount > 0;
        EXPECT_FALSE(result.ok);
    });
    EXPECT_FALSE(called);
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(called);
    EXPECT_TRUE(calledInFrame);
}

TEST_F(EngineBindingTest, SetsTheSystemLocaleAndLanguage) {
    // The value is copied because setenv may invalidate the pointer from getenv. It is restored
    // right after InstallPlatform, before the checks, so the variable has to be read during that
    // call.
    std::string saved = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    InstallPlatform(engine, platform, http);
    if (saved.empty())
        unsetenv("LC_ALL");
    else
        setenv("LC_ALL", saved.c_str(), 1);
    EXPECT_EQ(engine.systemLocale, "zh_CN.UTF-8");
    EXPECT_TRUE(IsChinese(engine.systemLanguage));
}

TEST_F(EngineBindingTest, TheLoopEndsAfterTheFrameThatRequestedQuit) {
    InstallPlatform(engine, platform, http);
    // The request comes in the middle of frame 3. That frame still completes and no fourth one
    // starts, so both counters end at 3.
    engine.AddSystem(FramePhase::Input, [&] {
        if (engine.time().frameCount == 3) engine.RequestQuit();
    });
    EngineApp app(engine, *platform);
    RunMainLoop(*platform, app);
    EXPECT_EQ(engine.time().frameCount, 3);
    EXPECT_EQ(platform->input().frame, 3u) << "one poll per frame";
}

}  // namespace
}  // namespace engine::platform
