/*
 * Copies one platform input snapshot into the UI's own input state, once per frame in the input
 * phase. The registered system first translates fingers, mouse and keys, then passes on the
 * framebuffer size, so the UI works from values of the same frame.
 */
#include "PlatformInput.h"

#include <array>
#include <utility>

namespace engine::ui {

namespace {
ButtonEdges Edges(const platform::ButtonState& state) {
    return {state.held, state.pressed, state.released};
}

// Pairs each UI key with its platform key, so the two enums need not share numbering. The array
// has kKeyCount entries, so a new UI key needs a row here.
constexpr std::array<std::pair<Key, platform::Key>, kKeyCount> kKeys{{
    {Key::W, platform::Key::W},
    {Key::A, platform::Key::A},
    {Key::S, platform::Key::S},
    {Key::D, platform::Key::D},
    {Key::Up, platform::Key::Up},
    {Key::Down, platform::Key::Down},
    {Key::Left, platform::Key::Left},
    {Key::Right, platform::Key::Right},
}};
}  // namespace

void CopyPlatformInput(const platform::InputState& from, InputState& to, bool touchScreen) {
    to.touches.clear();
    for (const platform::Touch& finger : from.touches) {
        // The mouse is copied separately below; keeping its touch would report one press twice.
        if (finger.id == platform::kMouseTouchId) continue;
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        touch.rawPosition = finger.startPosition;
        touch.deltaPosition = finger.delta;
        touch.phase = static_cast<TouchPhase>(finger.phase);  // same numbering
        touch.tapCount = 1;
        touch.pressure = 1.0f;
        touch.maximumPossiblePressure = 1.0f;
        to.touches.push_back(touch);
    }
    // Without `touchScreen` this turns true only in frames that have a finger down.
    to.touchSupported = touchScreen || !to.touches.empty();
    to.mousePresent = from.mousePresent;
    to.mousePosition = from.mousePosition;
    to.mouseScrollDelta = from.scroll;
    for (int b = 0; b < kMouseButtonCount; ++b)
        to.mouseButtons[static_cast<size_t>(b)] = Edges(from.mouseButtons[static_cast<size_t>(b)]);
    for (const auto& [key, platformKey] : kKeys)
        to.key(key) = Edges(from.keys[static_cast<size_t>(platformKey)]);
}

int ConnectPlatformInput(Engine& engine, platform::Platform& platform, UiSystem& ui) {
    // The lambda holds references, so `platform` and `ui` must outlive the registered system.
    return engine.AddSystem(FramePhase::Input, system_order::kUiInput, [&platform, &ui] {
        CopyPlatformInput(platform.input(), ui.input(),
                          platform.backend() == platform::Backend::Web);
        ui.SetScreenSize(glm::vec2(platform.screen().framebufferSize));
    });
}

}  // namespace engine::ui
