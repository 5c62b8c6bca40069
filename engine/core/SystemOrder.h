#pragma once
// The order of the engine's systems inside a frame phase, written down in one
// place. Lower runs first; systems with the same order run in the order added.
namespace engine::system_order {

// FramePhase::Input
inline constexpr int kDevices = 100;  // the back end polls its devices; downloads complete
inline constexpr int kAudio = 200;    // audio loads and voices advance
inline constexpr int kUiInput = 300;  // touches, pointer and keys reach the UI's event system

// FramePhase::Render
inline constexpr int kUiDrawList = 100;  // the UI lays out and rebuilds its draw list
inline constexpr int kWorld = 200;       // the world, then the 2D overlay passes (the UI's list)

// Anything else (physics, tweens and animation each own their phase), and what
// the game or app add: after the engine's own systems of the phase.
inline constexpr int kDefault = 500;

}  // namespace engine::system_order
