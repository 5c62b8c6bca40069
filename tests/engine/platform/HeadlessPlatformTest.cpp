// The headless back end and the frame loop shared by every back end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

/// Records each frame's delta and quits after a given number of frames.
class CountingApp final : public App {
public:
    CountingApp(Platform& platform, int quitAfter) : platform_(platform), quitAfter_(quitAfter) {}
    // The quit request is made inside the frame that reaches the limit, so that frame's delta is
    // already recorded and counts towards the total. The app polls input itself in each frame.
    void Frame(double delta) override {
        deltas.push_back(delta);
        platform_.PollInput();
        if (static_cast<int>(deltas.size()) == quitAfter_) platform_.RequestQuit();
    }
    std::vector<double> deltas;

private:
    Platform& platform_;
    int quitAfter_;
};

// Goes through the CreatePlatform factory, as opposed to the tests that construct HeadlessPlatform
// directly to reach SimulateResize. A reported error fails the test but does not stop it, and the
// result is returned as it is.
std::unique_ptr<Platform> Headless(int width = 1280, int height = 720) {
    PlatformConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    std::string error;
    auto platform = CreatePlatform(config, error);
    EXPECT_EQ(error, "");
    return platform;
}

TEST(HeadlessPlatform, HasTheConfiguredScreenAndNoWindow) {
    auto platform = Headless(800, 600);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->backend(), Backend::Headless);
    EXPECT_EQ(platform->screen().framebufferSize, glm::ivec2(800, 600));
    EXPECT_EQ(platform->screen().windowSize, glm::ivec2(800, 600));
    EXPECT_FLOAT_EQ(platform->screen().PixelsPerPoint(), 1.0f);
    EXPECT_FALSE(platform->ShouldClose());
}

// The delta is exactly 1/60 s in each frame, whatever time really passes, so headless runs are
// repeatable.
TEST(MainLoop, RunsFixedFramesUntilAQuitRequest) {
    auto platform = Headless();
    CountingApp app(*platform, 5);
    RunMainLoop(*platform, app);
    ASSERT_EQ(app.deltas.size(), 5u);
    for (double delta : app.deltas) EXPECT_DOUBLE_EQ(delta, 1.0 / 60.0);
    EXPECT_TRUE(platform->ShouldClose());
}

// The loop has to check for quitting before its first frame. Checking only afterwards would record
// one delta here.
TEST(MainLoop, RunsNoFrameWhenQuitWasRequestedBeforeIt) {
    auto platform = Headless();
    platform->RequestQuit();
    CountingApp app(*platform, 100);
    RunMainLoop(*platform, app);
    EXPECT_TRUE(app.deltas.empty());
}

// The second call still runs its frame. It returns false because that frame asked to quit.
TEST(MainLoop, OneFrameReportsWhetherToGoOn) {
    auto platform = Headless();
    CountingApp app(*platform, 2);
    EXPECT_TRUE(RunOneFrame(*platform, app));
    EXPECT_FALSE(RunOneFrame(*platform, app));
}

// A resize is noticed by comparison at poll time. SimulateResize only changes the screen, the next
// PollInput calls back once, and another poll without a change stays silent.
TEST(ResizeCallback, FiresOnceForEachChangeSeenByAPoll) {
    PlatformConfig config;
    config.headless = true;
    HeadlessPlatform platform(config);
    std::vector<ScreenInfo> seen;
    platform.SetResizeCallback([&seen](const ScreenInfo& s) { seen.push_back(s); });
    platform.PollInput();
    platform.PollInput();
    EXPECT_TRUE(seen.empty()) << "the initial size is not a resize";

    ScreenInfo retina{{2560, 1440}, {1280, 720}, {2.0f, 2.0f}};
    platform.SimulateResize(retina);
    platform.PollInput();
    platform.PollInput();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], retina);
    EXPECT_FLOAT_EQ(seen[0].PixelsPerPoint(), 2.0f);

    // Both sizes are the same as before, so comparing sizes alone would miss this change and leave
    // the count at 1.
    platform.SimulateResize({{2560, 1440}, {1280, 720}, {1.5f, 1.5f}});  // scale alone changed
    platform.PollInput();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(PollInput, BuildsTheSnapshotFromInjectedEvents) {
    auto platform = Headless();
    platform->collector().Pointer(1, PointerAction::Down, {12, 34});
    platform->collector().KeyChanged(Key::Escape, true);
    const InputState& input = platform->PollInput();
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_TRUE(input.KeyPressed(Key::Escape));
    // PollInput returns the platform's own state and not a copy, so a later poll changes what this
    // reference shows.
    EXPECT_EQ(&platform->input(), &input);
    // KeyPressed holds only for the poll that saw the key go down. The key was never released, yet
    // the next poll no longer reports it.
    EXPECT_FALSE(platform->PollInput().KeyPressed(Key::Escape));
}

TEST(DisplayAvailable, IsFalseWithoutADisplayVariable) {
    std::string saved[2];
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 2; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
        unsetenv(names[i]);
    }
    // The result is kept and checked only after the variables are restored, so later tests get
    // their environment back even when this check fails.
    bool available = DisplayAvailable();
    for (int i = 0; i < 2; ++i)
        if (!saved[i].empty()) setenv(names[i], saved[i].c_str(), 1);
    EXPECT_FALSE(available);
}

TEST(Names, OfPhasesAndKeys) {
    EXPECT_EQ(TouchPhaseName(TouchPhase::Stationary), "Stationary");
    // The numeric value itself is pinned here, so reordering the enumerators or inserting one
    // before Cancelled fails this test.
    EXPECT_EQ(static_cast<int>(TouchPhase::Cancelled), 4);
    EXPECT_EQ(KeyName(Key::A), "A");
    EXPECT_EQ(KeyName(Key::Digit7), "Digit7");
    EXPECT_EQ(KeyName(Key::F12), "F12");
    EXPECT_EQ(KeyName(Key::RightAlt), "RightAlt");
    // Count is the end marker of the enum and not a key, so it gets the fallback name.
    EXPECT_EQ(KeyName(Key::Count), "?");
}

}  // namespace
}  // namespace engine::platform
