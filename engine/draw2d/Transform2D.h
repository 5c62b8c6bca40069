#pragma once
// A 2D affine transform: 3x3, last row 0 0 1; out = transform * (point, 1).
#include <glm/glm.hpp>

namespace engine {

using Transform2D = glm::mat3;

}  // namespace engine
