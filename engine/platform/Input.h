#pragma once
// This frame's input as the engine reads it: one list of touches (fingers and
// the mouse alike), key states and the raw mouse.
//
// Coordinates: framebuffer pixels, origin at the top-left corner of the
// drawable area, x to the right, y downwards; (framebuffer width, height) is
// the bottom-right corner. On a high-DPI screen one window point is several
// pixels; ScreenInfo gives the ratio.
//
// Touch ids: the left mouse button is touch id 0 on every back end (desktop
// and web). Fingers on the web get ids 1, 2, 3, ... (the smallest id not held
// by another finger at the moment it touches down), so a finger never collides
// with the mouse.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace engine::platform {

/// Numbering matches the engines our gameplay code was written for: began 0 ... cancelled 4.
enum class TouchPhase : uint8_t {
    Began = 0,       // touched down this frame
    Moved = 1,       // held, and the position changed since the previous frame
    Stationary = 2,  // held, position unchanged
    Ended = 3,       // lifted this frame; gone from the list next frame
    Cancelled = 4,   // taken away by the system (browser, window focus); gone next frame
};

std::string_view TouchPhaseName(TouchPhase phase);

/// The touch id the left mouse button uses on every back end.
inline constexpr int kMouseTouchId = 0;

struct Touch {
    int id = 0;  // stable from Began to Ended/Cancelled; see the file comment
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // framebuffer pixels, now
    glm::vec2 delta{0.0f};          // framebuffer pixels moved since the previous frame
    glm::vec2 startPosition{0.0f};  // framebuffer pixels where it touched down
};

/// A small key set: what the game and its debug keys use. Anything else is ignored.
enum class Key : uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
    Count  // number of keys, not a key
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

/// "A", "Digit0", "Space", "F12"...; "?" for Key::Count.
std::string_view KeyName(Key key);

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

inline constexpr size_t kMouseButtonCount = static_cast<size_t>(MouseButton::Count);

/// Held state plus this frame's edges. A press and release inside one frame
/// shows as pressed and released with held false, so a quick tap is never lost.
struct ButtonState {
    bool held = false;      // down at the end of the frame's events
    bool pressed = false;   // went down at least once since the previous frame
    bool released = false;  // went up at least once since the previous frame
};

struct InputState {
    /// Touches in the order they touched down (oldest first), ended and
    /// cancelled ones included for the one frame they end in.
    std::vector<Touch> touches;

    std::array<ButtonState, kKeyCount> keys{};
    std::array<ButtonState, kMouseButtonCount> mouseButtons{};

    bool mousePresent = false;      // a mouse or trackpad has reported at least once
    glm::vec2 mousePosition{0.0f};  // framebuffer pixels, last known (also when no button is held)
    glm::vec2 scroll{0.0f};         // wheel steps since the previous frame; +y = away from the user

    /// Counts snapshots built so far; the first one is 1.
    uint64_t frame = 0;

    const Touch* FindTouch(int id) const;
    bool KeyHeld(Key key) const { return keys[static_cast<size_t>(key)].held; }
    bool KeyPressed(Key key) const { return keys[static_cast<size_t>(key)].pressed; }
    bool KeyReleased(Key key) const { return keys[static_cast<size_t>(key)].released; }
    bool MouseHeld(MouseButton b) const { return mouseButtons[static_cast<size_t>(b)].held; }
    bool MousePressed(MouseButton b) const { return mouseButtons[static_cast<size_t>(b)].pressed; }
    bool MouseReleased(MouseButton b) const {
        return mouseButtons[static_cast<size_t>(b)].released;
    }
};

}  // namespace engine::platform
