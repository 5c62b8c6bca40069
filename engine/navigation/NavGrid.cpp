/*
 * Rasterises areas and obstacles into one byte per cell and answers walking queries on them. The
 * constructor paints the areas first and the obstacles last, so a blocked cell stays blocked
 * whatever area covers it; no method changes the cells afterwards. Queries convert ground points
 * with CellOf and test cells with Walkable, for which everything outside the grid is blocked.
 * SegmentWalkable follows a line from cell to cell, and NearestWalkable searches outward in rings.
 */
#include "NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The box's own x and z axes on the ground.
void Axes(float yawDegrees, glm::vec2& x, glm::vec2& z) {
    // At yaw 90 the box's x axis becomes (0, -1) and its z axis (1, 0), so local +Z points along
    // world +X.
    const float yaw = glm::radians(yawDegrees);
    x = {std::cos(yaw), -std::sin(yaw)};
    z = {std::sin(yaw), std::cos(yaw)};
}

}  // namespace

// Measures the offset along the box's own axes. The margin moves each side outward, so the grown
// box keeps square corners, and points exactly on the edge count as inside.
bool NavBox::Contains(glm::vec2 point, float margin) const {
    glm::vec2 x, z;
    Axes(yawDegrees, x, z);
    const glm::vec2 d = point - center;
    return std::abs(glm::dot(d, x)) <= halfExtents.x + margin &&
           std::abs(glm::dot(d, z)) <= halfExtents.y + margin;
}

NavBox NavBox::FromCorners(glm::vec2 a, glm::vec2 b) {
    return NavBox{(a + b) * 0.5f, glm::abs(b - a) * 0.5f, 0.0f};
}

// Swapped ground corners are put in order, and the lower limit on the cell size keeps later
// divisions by it finite.
NavGrid::NavGrid(const NavGridSettings& settings)
    : origin_(glm::min(settings.groundMin, settings.groundMax)),
      cellSize_(std::max(settings.cellSize, 0.01f)),
      areaNames_(settings.areaNames) {
    const glm::vec2 size = glm::abs(settings.groundMax - settings.groundMin);
    // A partly covered cell counts as whole: 10.5 metres with 1 metre cells give 11 cells, so the
    // grid can reach beyond the ground's high side.
    width_ = std::max(1, static_cast<int>(std::ceil(size.x / cellSize_)));
    height_ = std::max(1, static_cast<int>(std::ceil(size.y / cellSize_)));
    cells_.assign(static_cast<size_t>(width_) * height_, 0);
    // Every possible byte gets a cost, so a lookup by area id stays inside the array. Given costs
    // below 1 are raised to 1.
    std::fill(std::begin(areaCosts_), std::end(areaCosts_), 1.0f);
    for (size_t i = 0; i < settings.areaCosts.size() && i < kMaxAreas; ++i)
        areaCosts_[i] = std::max(settings.areaCosts[i], 1.0f);

    // Visits the cells whose centre lies in `box` grown by `margin`.
    auto paint = [&](const NavBox& box, float margin, uint8_t value) {
        glm::vec2 x, z;
        Axes(box.yawDegrees, x, z);
        const glm::vec2 half = box.halfExtents + glm::vec2(margin);
        // Half size of the upright rectangle around the turned box, which limits the cells to
        // test. Half extents (2, 1) at yaw 90 give (1, 2). A box wholly off the grid leaves low
        // above high, and the loops do nothing.
        const glm::vec2 reach = glm::abs(x) * half.x + glm::abs(z) * half.y;
        const glm::ivec2 low = glm::max(CellOf(box.center - reach), glm::ivec2(0));
        const glm::ivec2 high =
            glm::min(CellOf(box.center + reach), glm::ivec2(width_ - 1, height_ - 1));
        for (int cz = low.y; cz <= high.y; ++cz)
            for (int cx = low.x; cx <= high.x; ++cx)
                if (box.Contains(CenterOf({cx, cz}), margin)) cells_[IndexOf({cx, cz})] = value;
    };
    // Ids outside the range are skipped, because an AreaMask has no bit for them.
    for (const NavAreaBox& area : settings.areas)
        if (area.area >= 0 && area.area < kMaxAreas)
            paint(area.box, 0.0f, static_cast<uint8_t>(area.area));
    for (const NavBox& obstacle : settings.obstacles)
        paint(obstacle, settings.agentRadius, kBlocked);
}

glm::ivec2 NavGrid::CellOf(glm::vec2 point) const {
    const glm::vec2 local = (point - origin_) / cellSize_;
    // floor, not a plain cast, which would round -0.5 to 0 and place points just outside the low
    // edge in the first cell.
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y))};
}

glm::vec2 NavGrid::CenterOf(glm::ivec2 cell) const {
    return origin_ + (glm::vec2(cell) + 0.5f) * cellSize_;
}

// Looks at the mask alone, so an area counts even if no cell has it. An empty mask gives 1.
float NavGrid::CheapestCost(AreaMask mask) const {
    float cheapest = std::numeric_limits<float>::max();
    for (int area = 0; area < kMaxAreas; ++area)
        if (mask & (AreaMask(1) << area)) cheapest = std::min(cheapest, areaCosts_[area]);
    return cheapest == std::numeric_limits<float>::max() ? 1.0f : cheapest;
}

// If a name occurs twice, the lower id is returned.
int NavGrid::AreaId(std::string_view name) const {
    for (size_t i = 0; i < areaNames_.size(); ++i)
        if (areaNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// A list with only unknown names gives mask 0, which makes nothing walkable, quite unlike an empty
// list.
AreaMask NavGrid::MaskOf(const std::vector<std::string>& names) const {
    if (names.empty()) return kAllAreas;
    AreaMask mask = 0;
    for (const std::string& name : names)
        if (const int id = AreaId(name); id >= 0 && id < kMaxAreas) mask |= AreaMask(1) << id;
    return mask;
}

bool NavGrid::SegmentWalkable(glm::vec2 from, glm::vec2 to, AreaMask mask, float maxCost) const {
    auto passable = [&](glm::ivec2 cell) {
        return Walkable(cell, mask) && areaCosts_[AreaAt(cell)] <= maxCost;
    };
    // Grid traversal (Amanatides & Woo). Through an exact corner both side cells
    // must be walkable (no squeezing past blocked corners); touching them costs nothing.
    const glm::vec2 a = (from - origin_) / cellSize_;
    const glm::vec2 b = (to - origin_) / cellSize_;
    glm::ivec2 cell = CellOf(from);
    const glm::ivec2 last = CellOf(to);
    const glm::vec2 d = b - a;
    const glm::ivec2 step(d.x > 0 ? 1 : -1, d.y > 0 ? 1 : -1);
    const float inf = std::numeric_limits<float>::infinity();
    // delta is the share of the segment between two borders of an axis, and next is the share at
    // which the next border is met. From (0.5, 0.5) to (2.5, 0.5) in cells, delta.x is 0.5 and
    // next.x 0.25, so x borders are crossed at 0.25 and 0.75. An axis without movement gets
    // infinity and is never chosen.
    const glm::vec2 delta(d.x != 0 ? std::abs(1.0f / d.x) : inf,
                          d.y != 0 ? std::abs(1.0f / d.y) : inf);
    glm::vec2 next(
        d.x != 0 ? ((step.x > 0 ? std::floor(a.x) + 1 - a.x : a.x - std::floor(a.x)) * delta.x)
                 : inf,
        d.y != 0 ? ((step.y > 0 ? std::floor(a.y) + 1 - a.y : a.y - std::floor(a.y)) * delta.y)
                 : inf);
    if (!passable(cell)) return false;
    // The number of borders between both cells, plus two spare. The limit ends the loop even if
    // rounding leads the walk past last.
    const int maxSteps = std::abs(last.x - cell.x) + std::abs(last.y - cell.y) + 2;
    for (int i = 0; i < maxSteps && cell != last; ++i) {
        if (next.x < next.y) {
            cell.x += step.x;
            next.x += delta.x;
        } else if (next.y < next.x) {
            cell.y += step.y;
            next.y += delta.y;
        } else {
            if (!Walkable({cell.x + step.x, cell.y}, mask) ||
                !Walkable({cell.x, cell.y + step.y}, mask))
                return false;
            cell += step;
            next += delta;
        }
        if (!passable(cell)) return false;
    }
    return true;
}

std::optional<glm::vec2> NavGrid::NearestWalkable(glm::vec2 point, AreaMask mask,
                                                  float maxDistance) const {
    const glm::ivec2 center = CellOf(point);
    if (Walkable(center, mask)) return point;

    // Rings of cells around the point's cell; a cell of ring r is at least (r - 1) cells away.
    const int outside = std::max({-center.x, -center.y, center.x - width_, center.y - height_, 0});
    // Enough rings to cover the whole grid even from outside: a point 5 cells to the left of a 10
    // by 10 grid gives 5 + 10 + 1 = 16.
    const int gridReach = outside + std::max(width_, height_) + 1;
    // Infinity cannot be converted to int, so an unlimited search uses gridReach instead.
    const int wanted =
        std::isfinite(maxDistance)
            ? static_cast<int>(std::ceil(std::max(maxDistance, 0.0f) / cellSize_)) + 1
            : gridReach;
    const int maxRing = std::min(wanted, gridReach);
    // Keeps the returned point slightly inside its cell; exactly on a border, CellOf could assign
    // it to a blocked neighbour.
    const float inset = cellSize_ * 1e-3f;

    std::optional<glm::vec2> best;
    float bestDistance = maxDistance;
    auto consider = [&](glm::ivec2 cell) {
        if (!Walkable(cell, mask)) return;
        const glm::vec2 low = origin_ + glm::vec2(cell) * cellSize_ + inset;
        const glm::vec2 high = low + cellSize_ - 2.0f * inset;
        const glm::vec2 closest = glm::clamp(point, low, high);
        const float distance = glm::length(closest - point);
        // The first find may lie exactly at maxDistance; later ones must be strictly closer, so
        // the earlier cell wins a tie.
        if (distance <= bestDistance && (!best || distance < bestDistance)) {
            best = closest;
            bestDistance = distance;
        }
    };
    for (int ring = 1; ring <= maxRing; ++ring) {
        // The first find is not always the closest: a diagonal cell of ring 1 may be 1.2 cells
        // away and a straight one of ring 2 only 1.0. With a best of 0.8, ring 2 cannot improve on
        // it and the search ends.
        if (best && static_cast<float>(ring - 1) * cellSize_ > bestDistance) break;
        const int x0 = std::max(center.x - ring, 0), x1 = std::min(center.x + ring, width_ - 1);
        const int y0 = std::max(center.y - ring, 0), y1 = std::min(center.y + ring, height_ - 1);
        // This ring misses the grid, but a larger one may still reach it, so the search goes on.
        if (x0 > x1 || y0 > y1) continue;
        if (center.y - ring >= 0)
            for (int x = x0; x <= x1; ++x) consider({x, center.y - ring});
        if (center.y + ring < height_)
            for (int x = x0; x <= x1; ++x) consider({x, center.y + ring});
        // The side columns leave out the corner rows, which the two loops above have already
        // visited.
        if (center.x - ring >= 0)
            for (int y = std::max(y0, center.y - ring + 1); y <= std::min(y1, center.y + ring - 1);
                 ++y)
                consider({center.x - ring, y});
        if (center.x + ring < width_)
            for (int y = std::max(y0, center.y - ring + 1); y <= std::min(y1, center.y + ring - 1);
                 ++y)
                consider({center.x + ring, y});
    }
    return best;
}

}  // namespace engine
