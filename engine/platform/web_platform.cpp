// Web back end: Emscripten's GLFW emulation for the WebGL2 context and the
// keyboard, the HTML5 event API for mouse, wheel and touches.
// Implements: WebGL2 context on <canvas id="canvas">, canvas backing store kept
//             at the page's CSS size x devicePixelRatio (checked every frame),
//             keyboard, mouse (left button = touch 0; released outside the
//             canvas too), wheel, multi-touch (fingers = touch ids 1, 2, ...),
//             focus loss, CreatePlatform and DisplayAvailable for web builds.
// Lacks:      closing the window (a page cannot); the CSS that sizes the canvas
//             is the page's (hosts/web/index.html).
// Note:       GLFW's own window and framebuffer sizes are not updated when the
//             page resizes the canvas; read sizes from Platform::screen().
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "internal/FingerIds.h"
#include "HeadlessPlatform.h"
#include "Platform.h"
#include "internal/glfw_keys.h"

namespace engine::platform {

namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's top-left corner in CSS pixels of the viewport (what clientX/Y count from).
// clang-format off
EM_JS(void, BrawnCanvasOrigin, (double* x, double* y), {
    var canvas = Module["canvas"];
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[x >> 3] = rect.left;
    HEAPF64[y >> 3] = rect.top;
});
// clang-format on

class WebPlatform final : public Platform {
public:
    ~WebPlatform() override {
        emscripten_html5_remove_all_event_listeners();
        if (window_) glfwDestroyWindow(window_);
        glfwTerminate();
    }

    static std::unique_ptr<Platform> Open(const PlatformConfig& config, std::string& error) {
        auto platform = std::unique_ptr<WebPlatform>(new WebPlatform());
        if (!platform->OpenCanvas(config)) {
            error = "cannot create a WebGL2 context on the page's canvas (WebGL2 unavailable?)";
            return nullptr;
        }
        return platform;
    }

    Backend backend() const override { return Backend::Web; }
    ScreenInfo screen() const override { return screen_; }

    double BeginFrame() override {
        double now = emscripten_get_now() / 1000.0;
        double delta = lastFrameTime_ < 0.0 ? 1.0 / 60.0 : now - lastFrameTime_;
        lastFrameTime_ = now;
        return delta > 0.0 ? delta : 0.0;
    }

    void EndFrame() override {}  // the browser presents when the frame callback returns

private:
    WebPlatform() = default;

    bool OpenCanvas(const PlatformConfig& config) {
        if (!glfwInit()) return false;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        glfwWindowHint(GLFW_STENCIL_BITS, 8);
        // The context is made at the page's size from the start: resizing the canvas right
        // after would make the browser allocate its drawing buffer a second time.
        const glm::ivec2 size = PageCanvasSize();
        window_ = glfwCreateWindow(size.x > 1 ? size.x : config.width,
                                   size.y > 1 ? size.y : config.height, config.title.c_str(),
                                   nullptr, nullptr);
        if (!window_) return false;
        glfwMakeContextCurrent(window_);
        glfwSetWindowUserPointer(window_, this);
        glfwSetKeyCallback(window_, OnKey);

        emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
        emscripten_set_wheel_callback(kCanvas, this, true, OnWheel);
        emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnBlur);
        FitCanvasToPage();
        return true;
    }

    /// The canvas's CSS size x devicePixelRatio, at least 1 x 1.
    static glm::ivec2 PageCanvasSize() {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        double ratio = emscripten_get_device_pixel_ratio();
        return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    }

    /// Backing store = CSS size x devicePixelRatio, so one canvas pixel is one screen pixel.
    void FitCanvasToPage() {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        double ratio = emscripten_get_device_pixel_ratio();
        const glm::ivec2 size = PageCanvasSize();
        const int width = size.x;
        const int height = size.y;
        int currentWidth = 0, currentHeight = 0;
        emscripten_get_canvas_element_size(kCanvas, &currentWidth, &currentHeight);
        if (width != currentWidth || height != currentHeight)
            emscripten_set_canvas_element_size(kCanvas, width, height);
        screen_.framebufferSize = {width, height};
        screen_.windowSize = {static_cast<int>(std::lround(cssWidth)),
                              static_cast<int>(std::lround(cssHeight))};
        screen_.contentScale = glm::vec2(static_cast<float>(ratio));
        cssToPixels_ = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1.0f;
    }

    /// CSS pixels from the canvas's corner -> framebuffer pixels.
    glm::vec2 ToPixels(double cssX, double cssY) const {
        return glm::vec2(static_cast<float>(cssX), static_cast<float>(cssY)) * cssToPixels_;
    }

    static void OnKey(GLFWwindow* window, int key, int, int action, int) {
        if (action == GLFW_REPEAT) return;
        auto& self = *static_cast<WebPlatform*>(glfwGetWindowUserPointer(window));
        self.collector_.KeyChanged(KeyFromGlfw(key), action == GLFW_PRESS);
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        double left = 0, top = 0;
        BrawnCanvasOrigin(&left, &top);
        self.collector_.MouseMoved(self.ToPixels(event->clientX - left, event->clientY - top));
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        static constexpr MouseButton kDomButtons[] = {MouseButton::Left, MouseButton::Middle,
                                                      MouseButton::Right};
        if (event->button > 2) return EM_FALSE;
        self.collector_.MouseButtonChanged(kDomButtons[event->button],
                                           type == EMSCRIPTEN_EVENT_MOUSEDOWN);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection or focus moves
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        // One notch is about 100 pixels or 3 lines; browsers count +y towards the user.
        double perStep = event->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                         : event->deltaMode == DOM_DELTA_LINE ? 3.0
                                                              : 1.0;
        self.collector_.Scrolled({static_cast<float>(event->deltaX / perStep),
                                  static_cast<float>(-event->deltaY / perStep)});
        return EM_TRUE;  // the page itself does not scroll
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& point = event->touches[i];
            if (!point.isChanged) continue;
            glm::vec2 position = self.ToPixels(static_cast<double>(point.targetX),
                                               static_cast<double>(point.targetY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                int id = self.fingers_.Acquire(point.identifier);
                self.collector_.Pointer(id, PointerAction::Down, position);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                if (std::optional<int> id = self.fingers_.Find(point.identifier))
                    self.collector_.Pointer(*id, PointerAction::Move, position);
            } else if (std::optional<int> id = self.fingers_.Release(point.identifier)) {
                bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND;
                self.collector_.Pointer(*id, lifted ? PointerAction::Up : PointerAction::Cancel,
                                        position);
            }
        }
        // Start, move, end: no emulated mouse events, no page scrolling or zooming.
        // A cancel cannot be prevented (Chrome reports trying as a console error).
        return type != EMSCRIPTEN_EVENT_TOUCHCANCEL;
    }

    static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
        static_cast<WebPlatform*>(user)->collector_.FocusLost();
        return EM_FALSE;
    }

    void PumpEvents() override { FitCanvasToPage(); }  // events arrive between frames
    bool WindowClosed() const override { return false; }

    GLFWwindow* window_ = nullptr;
    FingerIds fingers_;
    ScreenInfo screen_;
    float cssToPixels_ = 1.0f;
    double lastFrameTime_ = -1.0;
};

}  // namespace

std::unique_ptr<Platform> CreatePlatform(const PlatformConfig& config, std::string& error) {
    if (config.headless) return std::make_unique<HeadlessPlatform>(config);
    return WebPlatform::Open(config, error);
}

bool DisplayAvailable() {
    return true;
}

}  // namespace engine::platform
