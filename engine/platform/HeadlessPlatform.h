#pragma once
// The headless back end: no window, no GL context, no events of its own.
// Every frame lasts exactly kHeadlessFrameSeconds, so runs with the same seed
// and the same injected input (collector()) are identical.
#include "Platform.h"

namespace engine::platform {

inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

class HeadlessPlatform final : public Platform {
public:
    /// The screen is config.width x config.height pixels, scale 1.
    explicit HeadlessPlatform(const PlatformConfig& config);

    Backend backend() const override { return Backend::Headless; }
    ScreenInfo screen() const override { return screen_; }
    double BeginFrame() override { return kHeadlessFrameSeconds; }
    void EndFrame() override {}

    /// Changes the screen as a window resize would; reported by the next PollInput.
    void SimulateResize(const ScreenInfo& screen) { screen_ = screen; }

private:
    void PumpEvents() override {}
    bool WindowClosed() const override { return false; }

    ScreenInfo screen_;
};

}  // namespace engine::platform
