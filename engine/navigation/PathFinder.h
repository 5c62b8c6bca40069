#pragma once
// PathFinder: A* over a NavGrid — 8-neighbour moves (no cutting past a blocked
// corner), costs scaled by each cell's area factor, octile heuristic, in
// whole hundredths of a cell so the open list is a ring of buckets — then
// string pulling: corners are dropped wherever a straight walk between the
// neighbours on either side stays on walkable cells no dearer than the ones
// the search chose. Holds its search buffers; one finder per grid and thread.
#include <cstdint>
#include <vector>

#include "NavGrid.h"

namespace engine {

struct NavPath {
    /// Ground points from the start to the end; at least 2 when found.
    std::vector<glm::vec2> corners;
    /// False when the goal cannot be reached: the path then ends at the
    /// reachable cell nearest to it.
    bool complete = false;

    float Length() const;
};

class PathFinder {
public:
    explicit PathFinder(const NavGrid& grid);

    /// A path from `start` to `goal` over the areas of `mask`. A start or goal
    /// off those areas moves to the nearest walkable point first. False (and
    /// an empty path) when the mask has no walkable cell at all.
    bool FindPath(glm::vec2 start, glm::vec2 goal, AreaMask mask, NavPath& out);

    /// Cells the last search expanded (for benchmarks and tuning).
    int lastExpanded() const { return lastExpanded_; }

private:
    struct OpenEntry {
        int32_t g;  // cost when queued; stale once the node's g is lower
        int32_t cell;
    };

    /// Runs A* between two walkable cells; returns the cell it ended on (the
    /// goal, or the one nearest to it when unreachable).
    int Search(int startCell, int goalCell, AreaMask mask);
    void Smooth(const std::vector<int>& cells, glm::vec2 start, glm::vec2 goal, AreaMask mask,
                NavPath& out) const;
    int32_t Heuristic(glm::ivec2 cell, glm::ivec2 goal) const;

    // Search state of one cell, kept together for locality.
    struct Node {
        int32_t g = 0;        // cost from the start
        int32_t parent = -1;  // cell it was reached from
        uint32_t seen = 0;    // == generation_: g and parent are valid
        uint32_t closed = 0;  // == generation_: expanded
    };

    const NavGrid& grid_;
    std::vector<Node> nodes_;
    uint32_t generation_ = 0;
    // Open entries by f = g + h: every queued f lies within 2 moves of the
    // lowest, so a ring of that many buckets keeps them apart.
    std::vector<std::vector<OpenEntry>> buckets_;
    int32_t straightCost_[kMaxAreas];  // per area, for one orthogonal move
    int32_t diagonalCost_[kMaxAreas];
    int32_t straightEstimate_ = 100;  // the cheapest area's, for the heuristic
    int32_t diagonalEstimate_ = 141;
    int lastExpanded_ = 0;
};

}  // namespace engine
