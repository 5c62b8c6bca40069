#pragma once
// The hero's component classes, made known to the layout loader by class name,
// and the hero's part of a level scene.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// Registers the HUD (GamePanel, GameButton) and the hero's components with the
/// UI toolkit's component factory. Call once before layouts load.
void RegisterHeroComponents();

/// The hero part of a level: tags and layers, the animator hook, the heroes (one
/// per skin, returned in skin order), the camera rig and the desktop keys.
std::vector<engine::Ref<engine::GameObject>> BuildHeroSetup(engine::Engine& engine, int skins);
