#pragma once
// Tools for tests and automation: find UI elements by path, describe them,
// dump the whole tree and tap elements through the real event path.
//
// A path is a panel's class name (or any object's name) followed by element
// names found anywhere below it, each segment narrowing the search:
// "MainPanel/playBtn", "LevelPanel/CloseBtn", "SignPanel/day3/child4". The
// first segment matches an object's name or the class name of one of its
// components; later segments match names of descendants at any depth. The
// first match in depth-first order wins; inactive elements are found too.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::ui::tools {

/// The element at `path`, or nullptr.
GameObject* FindByPath(Engine& engine, std::string_view path);

/// {"found": bool, "active": bool, "text": string|null, "interactable": bool|null,
///  "value": number|null, "rect": [x, y, width, height] (screen pixels)}.
/// text: the element's own Text, else the first active Text below it;
/// interactable: of its Button or Slider (opacity groups included);
/// value: a Slider's value, a ScrollRect's vertical position, a filled Image's amount.
nlohmann::json Describe(Engine& engine, std::string_view path);
nlohmann::json Describe(const GameObject& element);

/// {"screen": [w, h], "canvases": [{"path", "sortOrder", "scaleFactor",
///   "elements": [{"path", "rect", "active", "text", "interactable", "value"}...]}]}
/// Elements in drawing order; paths are full ("Canvas/MainPanel/playBtn") and
/// work with FindByPath.
nlohmann::json DumpTree(Engine& engine);

/// The element's full path from its root ("Canvas/MainPanel/playBtn").
std::string PathOf(const GameObject& element);

/// The look's rules broken under `root`, one line each: every control (button,
/// interactable slider, joystick) at least `minTarget` reference units on its
/// shorter side, every text at least `minFontSize`. Empty when all is well.
/// A control whose own scale is zero (waiting to pop in) is not judged.
/// Measured in reference units, whatever the screen.
std::vector<std::string> CheckTouchTargetsAndTextSizes(const GameObject& root,
                                                       float minTarget = 120.0f,
                                                       float minFontSize = 36.0f);

struct TapResult {
    bool found = false;    // the path names an element
    bool reached = false;  // the topmost element at its centre is it or lies below it
    std::string hit;       // full path of the topmost element at the centre ("" when none)
};

/// Presses and releases over the element's centre through the event system,
/// so a covered, disabled or non-interactable control does not react. An
/// inactive element is found but not tapped.
TapResult TapByPath(Engine& engine, std::string_view path);

}  // namespace engine::ui::tools
