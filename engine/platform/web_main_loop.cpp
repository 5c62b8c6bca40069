// Frame loop of the web build: the browser calls one frame per animation frame.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>

#include "Platform.h"

namespace {

// Lets the page and the browser test see that frames run.
// clang-format off
EM_JS(void, BrawnReportFrame, (double frames), {
    Module["brawnFrames"] = frames;
    if (frames === 1) {
        Module["brawnFirstFrame"] = true;
        console.log("brawn: first frame");
    }
});
// clang-format on

struct Loop {
    engine::platform::Platform* platform;
    engine::platform::App* app;
    uint64_t frames = 0;
};

void Step(void* argument) {
    Loop& loop = *static_cast<Loop*>(argument);
    bool more = engine::platform::RunOneFrame(*loop.platform, *loop.app);
    BrawnReportFrame(static_cast<double>(++loop.frames));
    if (more) return;
    emscripten_cancel_main_loop();
    loop.app->Stopped();
}

}  // namespace

namespace engine::platform {

void RunMainLoop(Platform& platform, App& app) {
    if (platform.ShouldClose()) {
        app.Stopped();
        return;
    }
    // simulate_infinite_loop = 1: this call never returns and this stack frame
    // (with `loop`) and the caller's stay alive for the loop's whole life.
    Loop loop{&platform, &app};
    emscripten_set_main_loop_arg(Step, &loop, 0, 1);
}

}  // namespace engine::platform
