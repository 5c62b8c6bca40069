#pragma once
// The platform layer: one window (or none), its screen, this frame's input and
// the frame loop, behind one API with three back ends chosen by the build:
//
//   desktop  - GLFW window with an OpenGL ES 3.0 context (EGL on Mesa),
//              resizable, high-DPI aware (desktop_platform.cpp)
//   web      - Emscripten: GLFW emulation + WebGL2 on the page's <canvas id="canvas">,
//              which follows the page size (web_platform.cpp)
//   headless - no window, no GL context, frames of exactly 1/60 s; chosen at run
//              time with PlatformConfig::headless in desktop builds (headless_platform.cpp)
//
// Threads: everything here is main-thread only.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "Input.h"
#include "InputCollector.h"

namespace engine::platform {

enum class Backend { Desktop, Web, Headless };

struct PlatformConfig {
    std::string title;  // the window title, set by the app
    /// Window size in window points (CSS pixels on the web, ignored there: the
    /// canvas takes the page size). Landscape 16:9 by default. The headless
    /// back end uses it as its framebuffer size.
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;      // desktop: swap interval 1
    bool headless = false;  // desktop builds: no window at all (tests, servers)
};

struct ScreenInfo {
    glm::ivec2 framebufferSize{0};  // pixels the renderer draws into; input positions use these
    glm::ivec2 windowSize{0};       // window points (CSS pixels on the web)
    /// The system's UI scale: 1 on a standard screen, 2 on a typical high-DPI one
    /// (devicePixelRatio on the web).
    glm::vec2 contentScale{1.0f};

    /// Framebuffer pixels per window point on x (1 when the window is minimised).
    float PixelsPerPoint() const;
    bool operator==(const ScreenInfo&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    virtual Backend backend() const = 0;
    virtual ScreenInfo screen() const = 0;

    /// Called from PollInput when the framebuffer size, window size or content
    /// scale changed since the last poll (not for the initial size).
    void SetResizeCallback(std::function<void(const ScreenInfo&)> callback);

    /// FramePhase::Input, once per frame: pumps the back end's event queue,
    /// reports a resize, then builds this frame's InputState.
    const InputState& PollInput();
    /// The snapshot of the last PollInput.
    const InputState& input() const { return collector_.current(); }
    /// Where back ends report raw events; tests use it to inject input.
    InputCollector& collector() { return collector_; }

    /// Ends the main loop after the current frame (on the web: stops the loop; the page stays).
    void RequestQuit() { quitRequested_ = true; }
    /// True once the window was closed or RequestQuit was called.
    bool ShouldClose() const { return quitRequested_ || WindowClosed(); }

    /// Used by the main loop. BeginFrame returns the real seconds since the
    /// previous frame (1/60 for the first frame; exactly 1/60 headless).
    virtual double BeginFrame() = 0;
    /// Presents the frame (swap buffers on the desktop; nothing on the web and headless).
    virtual void EndFrame() = 0;

protected:
    Platform() = default;
    /// Moves the back end's pending events into collector_.
    virtual void PumpEvents() = 0;
    virtual bool WindowClosed() const = 0;

    InputCollector collector_;

private:
    std::function<void(const ScreenInfo&)> resizeCallback_;
    ScreenInfo lastScreen_{};
    bool lastScreenKnown_ = false;
    bool quitRequested_ = false;
};

/// Opens the build's back end (or the headless one when config.headless).
/// Returns nullptr and sets `error` when no window or GL context could be made.
std::unique_ptr<Platform> CreatePlatform(const PlatformConfig& config, std::string& error);

/// Whether a window can be opened here: DISPLAY or WAYLAND_DISPLAY is set and
/// GLFW initialises. Always true on the web. Lets the run command fall back to
/// serving the web edition on a machine without a display.
bool DisplayAvailable();

/// The game's per-frame work; the engine's RunFrame usually.
class App {
public:
    virtual ~App() = default;
    /// One frame; `realDeltaSeconds` as Platform::BeginFrame returns it.
    virtual void Frame(double realDeltaSeconds) = 0;
    /// Once, when the main loop has ended (quit or window closed).
    virtual void Stopped() {}
};

/// One frame: BeginFrame, app.Frame(delta), EndFrame. Returns false once the
/// loop should end (window closed or quit requested). Both loop drivers use it.
bool RunOneFrame(Platform& platform, App& app);

/// Runs frames until Platform::ShouldClose, then calls app.Stopped().
/// Desktop and headless: a plain loop; returns after the last frame.
/// Web: hands the loop to the browser (emscripten_set_main_loop, one frame per
/// animation frame) and never returns: main's stack frame is kept, so a
/// platform and app living in main stay valid. After the first frame the page
/// sees `Module.brawnFirstFrame === true` and the console line
/// "brawn: first frame"; `Module.brawnFrames` counts frames.
void RunMainLoop(Platform& platform, App& app);

}  // namespace engine::platform
