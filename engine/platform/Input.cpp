/*
 * Turns input enums into text for logs and looks up a touch by id. The name functions answer "?"
 * for values outside their enums instead of failing.
 */
#include "Input.h"

namespace engine::platform {

std::string_view TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Cancelled:
            return "Cancelled";
    }
    return "?";
}

std::string_view KeyName(Key key) {
    // Indexed by the numeric value of Key, so the order here must match the enum exactly; a key
    // inserted in only one of them shifts the later names.
    static constexpr std::string_view kNames[kKeyCount] = {
        // clang-format off
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
        "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
        "Space", "Enter", "Escape", "Tab", "Backspace",
        "Left", "Right", "Up", "Down",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        // clang-format on
    };
    size_t index = static_cast<size_t>(key);
    // Key::Count equals kKeyCount, one past the last entry, and so gives "?".
    return index < kKeyCount ? kNames[index] : "?";
}

// The pointer refers into the touches vector, so it lasts only until that vector changes. Null
// means no such touch this frame.
const Touch* InputState::FindTouch(int id) const {
    for (const Touch& touch : touches)
        if (touch.id == id) return &touch;
    return nullptr;
}

}  // namespace engine::platform
