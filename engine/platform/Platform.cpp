/*
 * Holds the parts of the platform layer shared by the back ends: the order of work inside a poll
 * and inside a frame. The virtual calls supply what differs between them.
 */
#include "Platform.h"

#include <utility>

namespace engine::platform {

float ScreenInfo::PixelsPerPoint() const {
    if (windowSize.x <= 0 || framebufferSize.x <= 0) return 1.0f;
    return static_cast<float>(framebufferSize.x) / static_cast<float>(windowSize.x);
}

void Platform::SetResizeCallback(std::function<void(const ScreenInfo&)> callback) {
    resizeCallback_ = std::move(callback);
}

const InputState& Platform::PollInput() {
    PumpEvents();
    ScreenInfo now = screen();
    // The first poll only records the size. The callback runs before the snapshot is built, so
    // resize handling precedes this frame's input.
    if (lastScreenKnown_ && now != lastScreen_ && resizeCallback_) resizeCallback_(now);
    lastScreen_ = now;
    lastScreenKnown_ = true;
    return collector_.BuildFrame();
}

bool RunOneFrame(Platform& platform, App& app) {
    double delta = platform.BeginFrame();
    app.Frame(delta);
    platform.EndFrame();
    // Asked last, so a quit requested during app.Frame still lets that frame be presented.
    return !platform.ShouldClose();
}

}  // namespace engine::platform
