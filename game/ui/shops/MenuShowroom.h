#pragma once
// The menu scene ("MainScene"): its script MenuScene, the showroom behind the
// menus with the garage's four vehicles on a turntable (scooter, sports car,
// pickup, monster truck; only the first shown), and the icon-ad view.
namespace engine {
class Engine;
}
class MenuScene;

void BuildMenuScene(engine::Engine& engine);

/// The showroom alone (light, camera, floor, turntable, the vehicles) with its
/// script listing the vehicles, left asleep: the garage finds it and shows its
/// cars, and nothing opens the main menu (the developer gallery).
MenuScene* BuildMenuShowroom(engine::Engine& engine);
