#pragma once
// TouchData: one finger the page reported, as ZorWebGLTouchInputOverride keeps it.
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/ui/InputSource.h"

struct TouchData {
    /// What the input module reads. A new entry: finger id `id`, pressure and
    /// maximum pressure 1, direct touch, tap count 1, radius 1, radius variance
    /// 0.1, angles 0, delta time 0.
    engine::ui::Touch touch;
    /// Position of the previous message for this finger (screen pixels).
    glm::vec2 lastPosition{0.0f};
    /// UTC time of the last message, in 100 ns ticks since 1 January of year 1.
    int64_t lastUpdateTime = 0;

    explicit TouchData(int id);

    /// Now, in the ticks of lastUpdateTime.
    static int64_t UtcNowTicks();
};
