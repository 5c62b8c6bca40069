#pragma once
// Rect: an axis-aligned rectangle, the one the UI lays out with, hit-tests and
// clips with and the renderer draws. Which corner (x, y) is depends on the
// space it lives in: the bottom-left one in the UI's +Y-up element space, the
// top-left one in screen pixels and in the draw list's +Y-down local frames.
#include <glm/glm.hpp>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included, so a point on the border of two touching rectangles hits both
    /// (a touch on the seam of two buttons, or on the edge of a scroll area, is never lost).
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
    /// The overlap (zero size when the rectangles do not meet).
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
