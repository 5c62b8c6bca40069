/*
 * Turns two ground points into a list of path corners. FindPath snaps both points to walkable
 * cells, Search runs A* between those cells and leaves parent links in nodes_, FindPath follows
 * the links back to the start, and Smooth drops the corners a straight walk makes needless.
 * Searches share the node and bucket buffers, so one search must end, and its links be read,
 * before the next begins.
 */
#include "PathFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kStraightUnits = 100.0f;  // one orthogonal move over a cell of cost 1
constexpr float kDiagonalUnits = 141.421356f;

// Whole units let a cost serve as a bucket number: a diagonal move at cost 1.5 gives 141.421356 *
// 1.5 = 212.13, rounded to 212.
int32_t Units(float base, float cost) {
    return static_cast<int32_t>(std::lround(base * cost));
}

}  // namespace

float NavPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

PathFinder::PathFinder(const NavGrid& grid) : grid_(grid) {
    nodes_.resize(static_cast<size_t>(grid.width()) * grid.height());
    for (int area = 0; area < kMaxAreas; ++area) {
        const float cost = grid.AreaCost(static_cast<uint8_t>(area));
        straightCost_[area] = Units(kStraightUnits, cost);
        diagonalCost_[area] = Units(kDiagonalUnits, cost);
    }
}

// Octile distance, priced with the estimates Search sets for its mask, so it is only meaningful
// during a search. With dx = 5, dy = 2 and cost 1 it is 3 straight and 2 diagonal moves: 3 * 100 +
// 2 * 141 = 582.
int32_t PathFinder::Heuristic(glm::ivec2 cell, glm::ivec2 goal) const {
    const int dx = std::abs(cell.x - goal.x);
    const int dy = std::abs(cell.y - goal.y);
    const int diagonal = std::min(dx, dy);
    return (std::max(dx, dy) - diagonal) * straightEstimate_ + diagonal * diagonalEstimate_;
}

int PathFinder::Search(int startCell, int goalCell, AreaMask mask) {
    // A new generation makes the marks of earlier searches stale without touching the nodes. When
    // the counter wraps to 0, the value unvisited nodes carry, the nodes are reset and counting
    // restarts at 1.
    if (++generation_ == 0) {
        std::fill(nodes_.begin(), nodes_.end(), Node{});
        generation_ = 1;
    }
    // Pricing the estimate by the cheapest allowed area keeps it from overrating the way left over
    // dearer ground.
    const float cheapest = grid_.CheapestCost(mask);
    straightEstimate_ = Units(kStraightUnits, cheapest);
    diagonalEstimate_ = Units(kDiagonalUnits, cheapest);
    int32_t dearestMove = diagonalEstimate_;
    for (int area = 0; area < kMaxAreas; ++area)
        if (mask & (AreaMask(1) << area)) dearestMove = std::max(dearestMove, diagonalCost_[area]);
    // One move adds at most dearestMove to g and at most as much to h. With cost 1 throughout that
    // gives 2 * 141 + 1 = 283 buckets, so two different queued f values never share one.
    const size_t ring = 2 * static_cast<size_t>(dearestMove) + 1;
    if (buckets_.size() < ring) buckets_.resize(ring);

    const int width = grid_.width();
    const glm::ivec2 goal(goalCell % width, goalCell / width);
    nodes_[startCell] = Node{0, -1, generation_, 0};
    int32_t lowest = Heuristic({startCell % width, startCell / width}, goal);
    buckets_[lowest % ring].push_back({0, startCell});
    size_t queued = 1;
    int nearest = startCell;
    int32_t nearestH = std::numeric_limits<int32_t>::max();
    int found = -1;
    lastExpanded_ = 0;

    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (queued > 0 && found < 0) {
        // queued > 0 means some bucket is filled, so the walk around the ring ends.
        std::vector<OpenEntry>* bucket = &buckets_[lowest % ring];
        while (bucket->empty()) bucket = &buckets_[++lowest % ring];
        // Last in, first out: among equal f the newest (usually deepest) goes first.
        const OpenEntry entry = bucket->back();
        bucket->pop_back();
        --queued;
        const int cell = entry.cell;
        Node& node = nodes_[cell];
        // A cheaper way to a cell queues it again and leaves the old entry in its bucket; the old
        // one is dropped here when it comes up.
        if (node.closed == generation_ || entry.g > node.g) continue;
        node.closed = generation_;
        ++lastExpanded_;

        const glm::ivec2 at(cell % width, cell / width);
        // Entries in this bucket have f equal to lowest, so h follows by subtraction.
        const int32_t h = lowest - entry.g;
        // Remembers the expanded cell with the smallest estimate, the result when the goal cannot
        // be reached. On a tie the first one found stays.
        if (h < nearestH) {
            nearestH = h;
            nearest = cell;
        }
        if (cell == goalCell) {
            found = cell;
            break;
        }
        for (int k = 0; k < 8; ++k) {
            const glm::ivec2 to(at.x + kDx[k], at.y + kDy[k]);
            const uint8_t area = grid_.AreaAt(to);
            // kBlocked is tested first, so it is never used as a shift count.
            if (area == NavGrid::kBlocked || !(mask & (AreaMask(1) << area))) continue;
            const bool diagonal = k >= 4;
            // A diagonal from (2, 2) to (3, 3) needs both (3, 2) and (2, 3) walkable.
            if (diagonal &&
                (!grid_.Walkable({to.x, at.y}, mask) || !grid_.Walkable({at.x, to.y}, mask)))
                continue;
            const int next = grid_.IndexOf(to);
            Node& neighbour = nodes_[next];
            if (neighbour.closed == generation_) continue;
            // A move is priced by the area it enters, not the one it leaves.
            const int32_t g = entry.g + (diagonal ? diagonalCost_[area] : straightCost_[area]);
            if (neighbour.seen == generation_ && g >= neighbour.g) continue;
            neighbour.seen = generation_;
            neighbour.g = g;
            neighbour.parent = cell;
            buckets_[(g + Heuristic(to, goal)) % ring].push_back({g, next});
            ++queued;
        }
    }
    // Reaching the goal leaves entries queued, which the next search would otherwise pop as its
    // own.
    for (size_t i = 0; i < ring; ++i) buckets_[i].clear();
    return found >= 0 ? found : nearest;
}

// Greedy: from each anchor it reaches for the farthest cell in an unbroken run of walkable
// straight lines. Needs at least two cells, since the first and last stand for the exact start and
// goal points.
void PathFinder::Smooth(const std::vector<int>& cells, glm::vec2 start, glm::vec2 goal,
                        AreaMask mask, NavPath& out) const {
    const int width = grid_.width();
    const size_t last = cells.size() - 1;
    auto pointAt = [&](size_t i) {
        if (i == 0) return start;
        if (i == last) return goal;
        return grid_.CenterOf({cells[i] % width, cells[i] / width});
    };
    auto costAt = [&](size_t i) {
        return grid_.AreaCost(grid_.AreaAt({cells[i] % width, cells[i] / width}));
    };

    out.corners.push_back(start);
    size_t anchor = 0;
    while (anchor < last) {
        // The next cell is accepted without a test, so the anchor advances each round and the loop
        // ends.
        size_t reach = anchor + 1;
        float dearest = std::max(costAt(anchor), costAt(reach));
        for (size_t k = anchor + 2; k <= last; ++k) {
            // The limit grows with the stretch being replaced: over cells costing 1, 1 and 3 the
            // line may cross cost 3, but over 1, 1 and 1 it may not cut through dearer ground.
            dearest = std::max(dearest, costAt(k));
            if (!grid_.SegmentWalkable(pointAt(anchor), pointAt(k), mask, dearest)) break;
            reach = k;
        }
        out.corners.push_back(pointAt(reach));
        anchor = reach;
    }
}

bool PathFinder::FindPath(glm::vec2 start, glm::vec2 goal, AreaMask mask, NavPath& out) {
    out.corners.clear();
    out.complete = false;
    const float anywhere = std::numeric_limits<float>::infinity();
    const std::optional<glm::vec2> from = grid_.NearestWalkable(start, mask, anywhere);
    if (!from) return false;
    const std::optional<glm::vec2> to = grid_.NearestWalkable(goal, mask, anywhere);
    if (!to) return false;

    const int startCell = grid_.IndexOf(grid_.CellOf(*from));
    const int goalCell = grid_.IndexOf(grid_.CellOf(*to));
    const int end = Search(startCell, goalCell, mask);
    out.complete = end == goalCell;

    std::vector<int> cells;
    // The start cell's parent is -1, which ends the walk; the cells come out goal first.
    for (int cell = end; cell >= 0; cell = nodes_[cell].parent) cells.push_back(cell);
    std::reverse(cells.begin(), cells.end());
    const glm::vec2 endPoint =
        out.complete ? *to : grid_.CenterOf({end % grid_.width(), end / grid_.width()});
    // Start and end share a cell, so there is nothing to smooth, yet the path still gets its two
    // corners.
    if (cells.size() == 1) {
        out.corners = {*from, endPoint};
        return true;
    }
    Smooth(cells, *from, endPoint, mask, out);
    return true;
}

}  // namespace engine
