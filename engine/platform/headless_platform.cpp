// Headless back end.
// Implements: fixed 1/60 s frames, a fixed screen (PlatformConfig size, scale 1),
//             input only through collector() (tests), quit through RequestQuit.
// Lacks:      a window, a GL context, presenting, any event source.
#include "HeadlessPlatform.h"

namespace engine::platform {

HeadlessPlatform::HeadlessPlatform(const PlatformConfig& config) {
    screen_.framebufferSize = {config.width, config.height};
    screen_.windowSize = {config.width, config.height};
    screen_.contentScale = {1.0f, 1.0f};
}

}  // namespace engine::platform
