#pragma once
// The menu scene ("MainScene"): its script MenuScene, the showroom behind the
// menus with the garage's four vehicles on a turntable (scooter, sports car,
// pickup, monster truck; only the first shown), and the icon-ad view.
namespace engine {
class Engine;
}

void BuildMenuScene(engine::Engine& engine);
