#pragma once
// The city around a level until the levels get their own content: a sunny
// street grid with warm towers, a camera over the spawn plaza, and a visible
// body for each hero skin (shown only for the hero in play).
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// Builds ground, streets, towers, the sun and the camera.
void BuildCityBackdrop(engine::Engine& engine);
/// Gives each hero object a simple body in its skin's colours.
void DressHeroes(const std::vector<engine::Ref<engine::GameObject>>& heroes);
