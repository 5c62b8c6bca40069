#pragma once
// The city around a level until the levels get their own content: a sunny
// street grid with warm towers around the spawn plaza. The ground ("Floor"),
// the towers and the parked cars are solid.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// Builds ground, streets, towers and the sun.
void BuildCityBackdrop(engine::Engine& engine);
