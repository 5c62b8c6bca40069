// Desktop back end: GLFW 3.3 window with an OpenGL ES 3.0 context.
// Implements: EGL context on Mesa (falls back to GLFW's native context API when
//             EGL fails), resizable window, high-DPI (framebuffer vs window size,
//             content scale, GLFW_SCALE_TO_MONITOR), vsync, keyboard, mouse
//             (left button = touch 0), scroll wheel, focus loss, close button,
//             DisplayAvailable, CreatePlatform for desktop builds.
// Lacks:      finger touches (GLFW 3.3 has no touch API), gamepads, multiple windows.
#include <cstdlib>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "HeadlessPlatform.h"
#include "Platform.h"
#include "internal/glfw_keys.h"

namespace engine::platform {

namespace {

/// Takes GLFW's last error (and clears it); "" when there is none.
std::string TakeGlfwError() {
    const char* description = nullptr;
    // The description belongs to GLFW and lasts only until the next error, so it is copied into
    // the returned string right away.
    int code = glfwGetError(&description);
    if (code == GLFW_NO_ERROR) return "";
    return "GLFW error " + std::to_string(code) + ": " + (description ? description : "?");
}

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

class DesktopPlatform final : public Platform {
public:
    // Also runs when Open gives up on a half-opened platform, in which case window_ is still null.
    // The window has to go before GLFW is terminated.
    ~DesktopPlatform() override {
        if (window_) glfwDestroyWindow(window_);
        glfwTerminate();
    }

    // On failure the local unique_ptr destroys the platform, which shuts GLFW down again; error is
    // written only in that case.
    static std::unique_ptr<Platform> Open(const PlatformConfig& config, std::string& error) {
        auto platform = std::unique_ptr<DesktopPlatform>(new DesktopPlatform());
        std::string why = platform->OpenWindow(config);
        if (!why.empty()) {
            error = "cannot open a window with an OpenGL ES 3.0 context: " + why;
            return nullptr;
        }
        return platform;
    }

    Backend backend() const override { return Backend::Desktop; }

    ScreenInfo screen() const override {
        ScreenInfo info;
        // The framebuffer is measured in pixels and the window in screen coordinates; on a
        // high-DPI display an 800 wide window may have a 1600 wide framebuffer.
        glfwGetFramebufferSize(window_, &info.framebufferSize.x, &info.framebufferSize.y);
        glfwGetWindowSize(window_, &info.windowSize.x, &info.windowSize.y);
        glfwGetWindowContentScale(window_, &info.contentScale.x, &info.contentScale.y);
        return info;
    }

    double BeginFrame() override {
        double now = glfwGetTime();
        // The first frame has no predecessor and reports 1/60 s. Later frames report the real time
        // passed, with no upper bound, so a long stall arrives as one large delta.
        double delta = lastFrameTime_ < 0.0 ? 1.0 / 60.0 : now - lastFrameTime_;
        lastFrameTime_ = now;
        return delta > 0.0 ? delta : 0.0;
    }

    void EndFrame() override { glfwSwapBuffers(window_); }

private:
    DesktopPlatform() = default;

    /// "" on success, else what failed.
    std::string OpenWindow(const PlatformConfig& config) {
        if (!glfwInit()) return TakeGlfwError();
        // Hints are global to GLFW and apply to windows created afterwards, so they are reset and
        // set before the loop below.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RESIZABLE, config.resizable ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        glfwWindowHint(GLFW_STENCIL_BITS, 8);
        std::string failures;
        // Both attempts share the hints above and differ only in the context API. Errors are
        // collected as "first; second" and returned only if neither attempt gives a window.
        for (int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
            window_ = glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr,
                                       nullptr);
            if (window_) break;
            failures += (failures.empty() ? "" : "; ") + TakeGlfwError();
        }
        if (!window_) return failures;
        // The swap interval applies to the current context, so this has to come before it.
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(config.vsync ? 1 : 0);
        // The callbacks find their platform through this pointer, so it is set before they are
        // registered.
        glfwSetWindowUserPointer(window_, this);
        glfwSetKeyCallback(window_, OnKey);
        glfwSetMouseButtonCallback(window_, OnMouseButton);
        glfwSetCursorPosCallback(window_, OnCursorPos);
        glfwSetScrollCallback(window_, OnScroll);
        glfwSetWindowFocusCallback(window_, OnFocus);
        return "";
    }

    static DesktopPlatform& From(GLFWwindow* window) {
        return *static_cast<DesktopPlatform*>(glfwGetWindowUserPointer(window));
    }

    /// Window points -> framebuffer pixels.
    glm::vec2 ToPixels(double x, double y) const {
        int fbWidth = 0, fbHeight = 0, width = 0, height = 0;
        glfwGetFramebufferSize(window_, &fbWidth, &fbHeight);
        glfwGetWindowSize(window_, &width, &height);
        // A window may report size 0, for example when minimised; the factor is then 1 instead of
        // a division by zero. With an 800 wide window and a 1600 wide framebuffer, x = 100 becomes
        // 200.
        float sx = width > 0 ? static_cast<float>(fbWidth) / static_cast<float>(width) : 1.0f;
        float sy = height > 0 ? static_cast<float>(fbHeight) / static_cast<float>(height) : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    static void OnKey(GLFWwindow* window, int key, int, int action, int) {
        // Only real presses and releases reach the collector; the repeats of a held key are
        // dropped.
        if (action == GLFW_REPEAT) return;
        From(window).collector_.KeyChanged(KeyFromGlfw(key), action == GLFW_PRESS);
    }

    static void OnMouseButton(GLFWwindow* window, int button, int action, int) {
        DesktopPlatform& self = From(window);
        double x = 0, y = 0;
        glfwGetCursorPos(window, &x, &y);
        // The position goes in before the button change, so the collector has the current place
        // when the press or release arrives.
        self.collector_.MouseMoved(self.ToPixels(x, y));
        self.collector_.MouseButtonChanged(MouseButtonFromGlfw(button), action == GLFW_PRESS);
    }

    static void OnCursorPos(GLFWwindow* window, double x, double y) {
        DesktopPlatform& self = From(window);
        self.collector_.MouseMoved(self.ToPixels(x, y));
    }

    static void OnScroll(GLFWwindow* window, double x, double y) {
        // These are scroll offsets, not positions, so they do not go through ToPixels.
        From(window).collector_.Scrolled({static_cast<float>(x), static_cast<float>(y)});
    }

    static void OnFocus(GLFWwindow* window, int focused) {
        // Only the loss is reported; regaining focus is ignored.
        if (!focused) From(window).collector_.FocusLost();
    }

    // The static callbacks above run inside this call, on the calling thread, so input reaches
    // collector_ only while events are pumped.
    void PumpEvents() override { glfwPollEvents(); }
    bool WindowClosed() const override { return glfwWindowShouldClose(window_); }

    GLFWwindow* window_ = nullptr;
    // Negative means that no frame has begun yet.
    double lastFrameTime_ = -1.0;
};

}  // namespace

std::unique_ptr<Platform> CreatePlatform(const PlatformConfig& config, std::string& error) {
    // The headless branch never touches GLFW, so it works without a display.
    if (config.headless) return std::make_unique<HeadlessPlatform>(config);
    return DesktopPlatform::Open(config, error);
}

// Checks the environment first and then tries a real glfwInit. The glfwTerminate after it would
// destroy any open window, so call this only while no desktop platform exists.
bool DisplayAvailable() {
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
    bool initialised = glfwInit() == GLFW_TRUE;
    if (initialised) glfwTerminate();
    return initialised;
}

}  // namespace engine::platform
