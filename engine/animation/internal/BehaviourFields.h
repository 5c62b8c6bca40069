#pragma once
// Binds a state behaviour's fields from the JSON object given in the
// controller. Only plain kinds can be set this way; an unknown key or a value
// of the wrong kind is an error naming the field. Internal to engine/animation.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

/// Returns "" when every key of `fields` was bound, else the first problem.
std::string BindBehaviourFields(StateMachineBehaviour& behaviour, const nlohmann::json& fields);

}  // namespace engine
