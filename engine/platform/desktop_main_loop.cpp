// Frame loop of the desktop build (desktop and headless back ends): a plain loop.
#include "Platform.h"

namespace engine::platform {

void RunMainLoop(Platform& platform, App& app) {
    while (!platform.ShouldClose() && RunOneFrame(platform, app)) {
    }
    app.Stopped();
}

}  // namespace engine::platform
