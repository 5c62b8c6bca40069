// Volumes are stored without an explicit save; a clean end of the run (the
// game's quit, the window closed) still writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/framework/BKMusic.h"

namespace {

namespace platform = engine::platform;

// Each Run builds its own engine over the same settings.json, so a second Run can know only what
// the first one wrote to that file.
class VolumeKeeping : public ::testing::Test {
protected:
    VolumeKeeping() {
        engine::Log::SetStderrEnabled(false);
        dir = std::filesystem::path(::testing::TempDir()) / "volume-keeping" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // An aborted earlier run may have left a file here, which would feed old volumes to the
        // test.
        std::filesystem::remove_all(dir);
    }
    ~VolumeKeeping() override { std::filesystem::remove_all(dir); }

    /// One run of the game's audio manager: `play` runs on the first frame, `quit` ends the run.
    void Run(const std::function<void(BKMusic&)>& play,
             const std::function<void(engine::Engine&, platform::Platform&)>& quit) {
        engine::Engine engine;
        // The storage is set before the BKMusic component is created, so that what the manager
        // reads comes from the file.
        engine.SetSettingsStorage(
            std::make_unique<engine::FileSettingsStorage>((dir / "settings.json").string()));
        engine::InstallAudio(engine, {engine::AudioOutput::Null, false});
        platform::PlatformConfig config;
        config.headless = true;
        auto window = std::make_shared<platform::HeadlessPlatform>(config);
        platform::InstallPlatform(engine, window, platform::HttpClient::Create());
        BKMusic* music = engine.CreateGameObject("BKMusic")->AddComponent<BKMusic>();
        engine.AddSystem(engine::FramePhase::Input, [&] {
            // Frame 2 lies between the change and the quit, so the volumes are already set when
            // the run is asked to end.
            if (engine.time().frameCount == 1) play(*music);
            if (engine.time().frameCount == 3) quit(engine, *window);
        });
        platform::EngineApp app(engine, *window);
        platform::RunMainLoop(*window, app);
        // The count stays at 3 because no further frame starts after the quit. A failed ASSERT
        // leaves only Run; the calling test goes on.
        ASSERT_EQ(engine.time().frameCount, 3) << "the run ended by its quit";
    }

    std::filesystem::path dir;
};

TEST_F(VolumeKeeping, ChangedVolumesSurviveAQuitWithoutASave) {
    struct Quit {
        const char* how;
        std::function<void(engine::Engine&, platform::Platform&)> quit;
    };
    const Quit quits[] = {
        {"the game quits (quit control, ADShowQuit)",
         [](engine::Engine& engine, platform::Platform&) { engine.RequestQuit(); }},
        {"the window is closed",
         [](engine::Engine&, platform::Platform& window) { window.RequestQuit(); }},
    };
    for (const Quit& q : quits) {
        // Without this the second way of quitting would find the 0.3 and 0.6 saved by the first
        // and pass even if it wrote nothing.
        std::filesystem::remove_all(dir);
        Run(
            [](BKMusic& music) {
                music.ChangeMusicValue(0.3f);
                music.ChangeSoundValue(0.6f);
            },
            q.quit);
        // The test sets no volume to -1, so the checks below fail if the second run never reaches
        // its first frame.
        float music = -1.0f;
        float sound = -1.0f;
        Run(
            [&](BKMusic& manager) {
                music = manager.MusicValue;
                sound = manager.SoundValue;
            },
            q.quit);
        EXPECT_FLOAT_EQ(music, 0.3f) << q.how;
        EXPECT_FLOAT_EQ(sound, 0.6f) << q.how;
    }
}

}  // namespace
