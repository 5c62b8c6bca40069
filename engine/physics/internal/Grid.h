#pragma once
// Broad phase: a uniform grid of cells on the ground plane (x, z), each listing the
// items whose bounds reach into it, found through a flat hash of the cell. Items spanning very many
// cells (the ground, a whole block) are kept apart in one list tested every time. Each item carries
// a set of bits (its collider's layer) that queries can filter on before anything else, so items
// on layers a query cannot meet cost it next to nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/internal/Geometry.h"

namespace engine::physics::internal {

class Grid {
public:
    explicit Grid(float cellSize);

    static constexpr uint32_t kAllBits = 0xFFFFFFFFu;

    void Insert(uint32_t item, const Aabb& bounds, uint32_t bits = kAllBits);
    void Remove(uint32_t item);
    void Update(uint32_t item, const Aabb& bounds, uint32_t bits = kAllBits);
    bool Contains(uint32_t item) const { return item < entries_.size() && entries_[item].present; }

    /// Items whose cells meet `bounds` and whose bits meet `mask`, each once, in ascending
    /// order (appended to `out`).
    void Query(const Aabb& bounds, std::vector<uint32_t>& out, uint32_t mask = kAllBits) const;
    /// Items whose cells the segment from `origin` along unit `direction` for `length`
    /// metres crosses, each once, in ascending order.
    void QueryRay(const glm::vec3& origin, const glm::vec3& direction, float length,
                  std::vector<uint32_t>& out) const;

private:
    struct Entry {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        uint32_t bits = kAllBits;
        bool present = false;
        bool large = false;
    };
    static constexpr int kLargeCells = 256;

    /// The items of one cell. A cell that empties keeps its place until the next compaction.
    struct Item {
        uint32_t item;
        uint32_t bits;
    };
    struct Cell {
        uint64_t key = 0;
        std::vector<Item> items;
    };
    static constexpr uint32_t kNoCell = UINT32_MAX;

    int CellOf(float coordinate) const;
    static uint64_t Key(int x, int z) {
        return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z));
    }
    size_t Slot(uint64_t key) const {
        return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & (table_.size() - 1);
    }
    /// The cell's index in cells_, or kNoCell.
    uint32_t Find(uint64_t key) const;
    Cell& FindOrAdd(uint64_t key);
    /// Rebuilds the table from the cells that hold items (after growth, or once empties pile up).
    void Rehash(size_t tableSize);
    void Visit(const Cell& cell, std::vector<uint32_t>& out, uint32_t mask) const;
    void Finish(std::vector<uint32_t>& out, size_t from, uint32_t mask) const;
    void CountBits(uint32_t bits, int change);

    float cellSize_;
    float inverseCellSize_;
    std::vector<Entry> entries_;
    // Open addressing with linear probing: table_ holds indices into cells_.
    std::vector<uint32_t> table_;
    std::vector<Cell> cells_;
    size_t filledCells_ = 0;
    std::vector<uint32_t> large_;
    // How many items carry each bit, and the bits some item carries: a query for bits
    // nobody has visits no cell.
    std::array<uint32_t, 32> bitCounts_{};
    uint32_t presentBits_ = 0;
    mutable std::vector<uint32_t> stamps_;
    mutable uint32_t stamp_ = 0;
};

}  // namespace engine::physics::internal
