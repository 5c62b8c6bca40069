#pragma once
// The rule by which the result and pause dialogs play on: time scale 1; with no
// brawn left the stamina reward panel (BrawnPanel) opens and nothing else
// happens; otherwise one brawn is spent, the level number optionally advances
// (10 wraps to 1) and "LoadScene" loads, followed by the in-game placement.
namespace engine {
class Engine;
}

namespace menus {

enum class NextLevel { Same, Advance };

/// Returns whether the level loads.
bool PlayOnWithStamina(engine::Engine& engine, NextLevel next);
/// The level after `level`, wrapping from the last to 1.
int LevelAfter(int level);
/// Time scale 1, "LoadHomeScene", the home placement.
void GoHome(engine::Engine& engine);

}  // namespace menus
