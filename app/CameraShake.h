#pragma once
// The desktop host's stand-in for vibration: the camera that draws the world
// shakes for a moment (real time, so it also shakes while the game is paused).
namespace engine {
class Engine;
}

namespace app {

void ShakeWorldCamera(engine::Engine& engine, float seconds);

}  // namespace app
