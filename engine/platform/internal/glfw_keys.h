#pragma once
// GLFW key codes -> Key, shared by the desktop back end and the web one
// (Emscripten's GLFW emulation uses the same codes).
#include "engine/platform/Input.h"

namespace engine::platform {

/// Key::Count for keys outside our small set.
Key KeyFromGlfw(int glfwKey);

/// GLFW_MOUSE_BUTTON_* -> MouseButton; MouseButton::Count for other buttons.
MouseButton MouseButtonFromGlfw(int glfwButton);

}  // namespace engine::platform
