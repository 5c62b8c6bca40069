#pragma once
// Internal: volumes are kept in 0..1; anything else (NaN too) is brought into range.
#include <algorithm>
#include <cmath>

namespace engine {

inline float ClampToUnit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
