#pragma once
// The reward activities' part of the game set-up: their component classes for
// the layouts, and the two lucky-bag holders the host's operate events open.
namespace engine {
class Engine;
}
class ZoOperateFunction;

/// Makes the reward panels and their parts (and the reward notice and message
/// dialogs) known to the UI toolkit's component factory by class name.
void RegisterRewardComponents();
/// Gives the operate-event receiver its two holders: "Lucky bag rain" opens an
/// object tagged "FDY" whose FDYScene shows FDYPanel, "Random props" one tagged
/// "FD" whose FDScene shows FDPanel.
void UseLuckyBagHolders(engine::Engine& engine, ZoOperateFunction& operate);
