/*
 * Overlaps two rectangles; raising hi to at least lo turns a gap into zero size.
 */
#include "engine/draw2d/Rect.h"

namespace engine {

Rect Rect::Intersect(const Rect& other) const {
    const glm::vec2 lo = glm::max(min(), other.min());
    const glm::vec2 hi = glm::min(max(), other.max());
    return FromMinMax(lo, glm::max(lo, hi));
}

}  // namespace engine
