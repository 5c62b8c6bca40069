/*
 * Files items into hashed ground cells and answers box and ray queries with sorted item numbers.
 * Insert and Remove keep entries_, the cells, large_ and the bit counts in step, and Update goes
 * through both when the covered cells or bits change. A query takes a new stamp, Visit appends an
 * item the first time it is met, and Finish adds the large items and sorts. Queries write stamps_
 * and stamp_ although they are const, so two must not run at once on one grid.
 */
#include "engine/physics/internal/Grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine::physics::internal {

Grid::Grid(float cellSize)
    : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize), table_(64, kNoCell) {}

// The probe ends because the table is kept at most half full, so a free slot always turns up.
// Wrapping with the mask needs a power-of-two table size, which doubling from 64 keeps.
uint32_t Grid::Find(uint64_t key) const {
    for (size_t slot = Slot(key);; slot = (slot + 1) & (table_.size() - 1)) {
        const uint32_t index = table_[slot];
        if (index == kNoCell || cells_[index].key == key) return index;
    }
}

// The returned reference holds only until the next call, since adding a cell or rehashing can move
// cells_.
Grid::Cell& Grid::FindOrAdd(uint64_t key) {
    size_t slot = Slot(key);
    for (;; slot = (slot + 1) & (table_.size() - 1)) {
        const uint32_t index = table_[slot];
        if (index == kNoCell) break;
        if (cells_[index].key == key) return cells_[index];
    }
    // With 64 slots the 33rd cell triggers growth (2 * 33 > 64). Rehash renumbers cells and slots,
    // so the slot found above is stale and the search starts again.
    if (2 * (cells_.size() + 1) > table_.size()) {
        Rehash(table_.size() * 2);
        return FindOrAdd(key);
    }
    table_[slot] = uint32_t(cells_.size());
    cells_.push_back({key, {}});
    return cells_.back();
}

// Dropping empty cells shifts the indices of those after them, so the whole table is refilled. The
// requested size is a minimum, doubled until the table is at most half full.
void Grid::Rehash(size_t tableSize) {
    std::vector<Cell> kept;
    kept.reserve(filledCells_);
    for (Cell& cell : cells_)
        if (!cell.items.empty()) kept.push_back(std::move(cell));
    cells_ = std::move(kept);
    while (2 * cells_.size() > tableSize) tableSize *= 2;
    table_.assign(tableSize, kNoCell);
    for (uint32_t index = 0; index < cells_.size(); ++index) {
        // Keys in cells_ are distinct, so the first free slot will do without comparing keys.
        size_t slot = Slot(cells_[index].key);
        while (table_[slot] != kNoCell) slot = (slot + 1) & (table_.size() - 1);
        table_[slot] = index;
    }
}

int Grid::CellOf(float coordinate) const {
    // Rounding down keeps cells even across zero: with 4 m cells, -1 gives -0.25 and so cell -1,
    // not 0. The clamp keeps the conversion to int in range; anything farther out shares the
    // outermost cell.
    const float cell = std::floor(coordinate * inverseCellSize_);
    return int(std::clamp(cell, -1.0e6f, 1.0e6f));
}

// The item must not be filed already: a second Insert would list it twice and count its bits
// twice. Update removes it first.
void Grid::Insert(uint32_t item, const Aabb& bounds, uint32_t bits) {
    if (item >= entries_.size()) {
        entries_.resize(item + 1);
        stamps_.resize(item + 1, 0);
    }
    Entry& entry = entries_[item];
    entry.present = true;
    entry.bits = bits;
    CountBits(bits, 1);
    entry.x0 = CellOf(bounds.min.x);
    entry.z0 = CellOf(bounds.min.z);
    entry.x1 = CellOf(bounds.max.x);
    entry.z1 = CellOf(bounds.max.z);
    // Both ends are inclusive. A span can reach 2,000,001 cells a side, so the product needs 64
    // bits. A 16 x 16 item (256 cells) is still filed by cell; 16 x 17 goes to large_.
    const int64_t cells = int64_t(entry.x1 - entry.x0 + 1) * int64_t(entry.z1 - entry.z0 + 1);
    entry.large = cells > kLargeCells;
    if (entry.large) {
        large_.insert(std::lower_bound(large_.begin(), large_.end(), item), item);
        return;
    }
    for (int x = entry.x0; x <= entry.x1; ++x)
        for (int z = entry.z0; z <= entry.z1; ++z) {
            Cell& cell = FindOrAdd(Key(x, z));
            if (cell.items.empty()) ++filledCells_;
            // The bits are copied into each cell so that Visit can filter without reading
            // entries_; changed bits therefore mean refiling.
            cell.items.push_back({item, bits});
        }
}

void Grid::Remove(uint32_t item) {
    if (!Contains(item)) return;
    Entry& entry = entries_[item];
    entry.present = false;
    CountBits(entry.bits, -1);
    if (entry.large) {
        large_.erase(std::lower_bound(large_.begin(), large_.end(), item));
        return;
    }
    // Walks the rectangle stored by Insert, so the caller needs no old bounds.
    for (int x = entry.x0; x <= entry.x1; ++x)
        for (int z = entry.z0; z <= entry.z1; ++z) {
            const uint32_t cell = Find(Key(x, z));
            if (cell == kNoCell) continue;
            auto& list = cells_[cell].items;
            list.erase(std::find_if(list.begin(), list.end(),
                                    [item](const Item& filed) { return filed.item == item; }));
            if (list.empty()) --filledCells_;
        }
    // Cells left behind by things that moved on (a spinner crossing the map) are dropped
    // once they outnumber the cells in use.
    if (cells_.size() > 64 && cells_.size() > 4 * filledCells_) Rehash(64);
}

void Grid::CountBits(uint32_t bits, int change) {
    // Each pass clears the lowest set bit: 0b1010 handles bit 1, then bit 3.
    for (uint32_t rest = bits; rest; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        bitCounts_[size_t(bit)] = uint32_t(int64_t(bitCounts_[size_t(bit)]) + change);
        if (bitCounts_[size_t(bit)] == 0)
            presentBits_ &= ~(1u << bit);
        else
            presentBits_ |= 1u << bit;
    }
}

void Grid::Update(uint32_t item, const Aabb& bounds, uint32_t bits) {
    if (Contains(item)) {
        // Movement inside the same cells needs no refiling, because queries compare cells and not
        // exact bounds. Callers get candidates that still need an exact test.
        const Entry& entry = entries_[item];
        if (!entry.large && entry.bits == bits && CellOf(bounds.min.x) == entry.x0 && CellOf(bounds.min.z) == entry.z0 &&
            CellOf(bounds.max.x) == entry.x1 && CellOf(bounds.max.z) == entry.z1)
            return;  // same cells
        Remove(item);
    }
    Insert(item, bounds, bits);
}

void Grid::Visit(const Cell& cell, std::vector<uint32_t>& out, uint32_t mask) const {
    for (const Item& filed : cell.items) {
        // An item spanning several cells is met once in each; the stamp lets only the first
        // meeting through.
        if (!(filed.bits & mask) || stamps_[filed.item] == stamp_) continue;
        stamps_[filed.item] = stamp_;
        out.push_back(filed.item);
    }
}

void Grid::Finish(std::vector<uint32_t>& out, size_t from, uint32_t mask) const {
    // Large items are in no cell, so they need no stamp, and they are added without any test
    // against the box or ray.
    for (uint32_t item : large_)
        if (entries_[item].bits & mask) out.push_back(item);
    // Sorting starts at `from`, leaving what the caller already had in `out` untouched.
    std::sort(out.begin() + std::ptrdiff_t(from), out.end());
}

void Grid::Query(const Aabb& bounds, std::vector<uint32_t>& out, uint32_t mask) const {
    if (!(mask & presentBits_)) return;
    const size_t from = out.size();
    ++stamp_;
    const int x0 = CellOf(bounds.min.x), x1 = CellOf(bounds.max.x);
    const int z0 = CellOf(bounds.min.z), z1 = CellOf(bounds.max.z);
    // A 100 x 100 query over 500 stored cells walks those 500 instead of making 10,000 lookups.
    if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > int64_t(cells_.size())) {
        // A query wider than the populated cells: walk those instead.
        for (const Cell& cell : cells_) {
            // Undoes Key; going through int32_t restores negative cells, as -1 was packed as
            // 0xFFFFFFFF.
            const int x = int(int32_t(uint32_t(cell.key >> 32))),
                      z = int(int32_t(uint32_t(cell.key)));
            if (x < x0 || x > x1 || z < z0 || z > z1) continue;
            Visit(cell, out, mask);
        }
    } else {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                if (const uint32_t cell = Find(Key(x, z)); cell != kNoCell)
                    Visit(cells_[cell], out, mask);
    }
    Finish(out, from, mask);
}

void Grid::QueryRay(const glm::vec3& origin, const glm::vec3& direction, float length,
                    std::vector<uint32_t>& out) const {
    const size_t from = out.size();
    ++stamp_;
    // Walk the cells the ray's ground track crosses (Amanatides and Woo).
    int x = CellOf(origin.x), z = CellOf(origin.z);
    const int endX = CellOf(origin.x + direction.x * length),
              endZ = CellOf(origin.z + direction.z * length);
    const int stepX = direction.x > 0.0f ? 1 : -1, stepZ = direction.z > 0.0f ? 1 : -1;
    constexpr float kNever = std::numeric_limits<float>::max();
    // Distance along the ray to the first cell edge on one axis. With 4 m cells, from 5 in cell 1
    // at d = 0.5, the edge is 8 and the result 6; at d = -0.5 the edge is 4 and the result 2.
    auto firstCrossing = [&](float o, float d, int cell, int step) {
        if (std::abs(d) < 1e-12f) return kNever;
        const float boundary = float(cell + (step > 0 ? 1 : 0)) * cellSize_;
        return (boundary - o) / d;
    };
    float nextX = firstCrossing(origin.x, direction.x, x, stepX);
    float nextZ = firstCrossing(origin.z, direction.z, z, stepZ);
    const float deltaX =
        std::abs(direction.x) < 1e-12f ? kNever : cellSize_ / std::abs(direction.x);
    const float deltaZ =
        std::abs(direction.z) < 1e-12f ? kNever : cellSize_ / std::abs(direction.z);
    // Each step moves one cell on one axis, so this is the exact length of the walk. It also stops
    // the loop if rounding carries the walk past the end cell.
    const int maxCells = std::abs(endX - x) + std::abs(endZ - z) + 1;
    for (int visited = 0; visited < maxCells; ++visited) {
        if (const uint32_t cell = Find(Key(x, z)); cell != kNoCell)
            Visit(cells_[cell], out, kAllBits);
        if (x == endX && z == endZ) break;
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
    }
    Finish(out, from, kAllBits);
}

}  // namespace engine::physics::internal
