#pragma once
// Feeds the platform's input and screen to the UI (library engine_ui_platform,
// built when engine/platform is).
//
//   engine::platform::InstallPlatform(engine, platform, http);
//   engine::ui::UiSystem& ui = engine::ui::Install(engine);
//   engine::ui::ConnectPlatformInput(engine, *platform, ui);  // after InstallPlatform
#include "InputSource.h"
#include "UiSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

namespace engine::ui {

/// The UI's view of one platform snapshot. Fingers (every touch but the
/// platform's mouse touch, id platform::kMouseTouchId) become touches with the
/// same ids and phases; the mouse stays the mouse (position, buttons, wheel), so
/// it hovers and never counts as a finger. Keys W A S D and the arrows carry over.
/// `touchScreen`: report touch support even while no finger is down (the web).
void CopyPlatformInput(const platform::InputState& from, InputState& to, bool touchScreen);

/// Adds a FramePhase::Input system that copies the platform's snapshot (taken by
/// the platform's own Input system, which must have been added first) and its
/// framebuffer size into `ui` every frame. Returns the system's id.
int ConnectPlatformInput(Engine& engine, platform::Platform& platform, UiSystem& ui);

}  // namespace engine::ui
