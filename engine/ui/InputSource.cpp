/*
 * Answers an input module's queries straight from the engine's InputState. What lies outside the
 * recorded data gets a neutral answer (zero touch, false or 0), so callers need no range checks.
 */
#include "InputSource.h"

namespace engine::ui {

Touch InputSource::GetTouch(const InputState& engine, int index) const {
    if (index < 0 || index >= static_cast<int>(engine.touches.size())) return Touch{};
    return engine.touches[static_cast<size_t>(index)];
}

bool InputSource::GetMouseButton(const InputState& engine, int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           engine.mouseButtons[static_cast<size_t>(button)].held;
}

bool InputSource::GetMouseButtonDown(const InputState& engine, int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           engine.mouseButtons[static_cast<size_t>(button)].pressed;
}

bool InputSource::GetMouseButtonUp(const InputState& engine, int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           engine.mouseButtons[static_cast<size_t>(button)].released;
}

float InputSource::GetAxisRaw(const InputState& engine, std::string_view axis) const {
    // The map's transparent comparator (std::less<>) finds a string_view key without building a
    // std::string for it.
    auto found = engine.axes.find(axis);
    return found == engine.axes.end() ? 0.0f : found->second;
}

}  // namespace engine::ui
