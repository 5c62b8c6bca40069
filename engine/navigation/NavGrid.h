#pragma once
// NavGrid: the walkable area of a level as square cells on the ground plane
// (world x, z). Each cell holds an area id (road, pavement...) or is blocked.
// Built once from the ground's extent, area rectangles painted over it and the
// footprints of static obstacles grown by the agents' radius.
//
// Ground points are glm::vec2(worldX, worldZ). Yaw angles are degrees about
// +Y as in Transform's Euler y (yaw 90 turns +Z toward +X).
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One bit per area id; an agent may stand on the areas of its mask.
using AreaMask = uint32_t;
inline constexpr AreaMask kAllAreas = ~AreaMask(0);
inline constexpr int kMaxAreas = 32;

/// An oriented rectangle on the ground: an obstacle's footprint or an area's extent.
struct NavBox {
    glm::vec2 center{0.0f};       ///< world (x, z), metres
    glm::vec2 halfExtents{0.5f};  ///< half size along its own x and z, metres
    float yawDegrees = 0.0f;      ///< turn about +Y

    bool Contains(glm::vec2 point, float margin = 0.0f) const;
    /// Axis-aligned box from corner to corner (any order).
    static NavBox FromCorners(glm::vec2 a, glm::vec2 b);
};

struct NavAreaBox {
    NavBox box;
    int area = 0;  ///< area id, 0..kMaxAreas-1
};

struct NavGridSettings {
    glm::vec2 groundMin{0.0f};    ///< world (x, z) of the ground's low corner
    glm::vec2 groundMax{100.0f};  ///< world (x, z) of the ground's high corner
    float cellSize = 1.0f;        ///< metres; 0.5..2 suits a city
    /// Clearance kept from obstacles, metres (usually the widest agent's radius).
    float agentRadius = 0.5f;
    /// Area names by id. Area 0 covers the ground where no area box is painted.
    std::vector<std::string> areaNames{"Walkable"};
    /// Cost factor per area id (>= 1; missing = 1): paths prefer cheap areas.
    std::vector<float> areaCosts;
    /// Painted in order over area 0; a later box wins. A cell takes the area of its centre.
    std::vector<NavAreaBox> areas;
    /// Cells whose centre lies within agentRadius of a footprint are blocked.
    std::vector<NavBox> obstacles;
};

class NavGrid {
public:
    static constexpr uint8_t kBlocked = 0xFF;

    explicit NavGrid(const NavGridSettings& settings);

    int width() const { return width_; }
    int height() const { return height_; }
    float cellSize() const { return cellSize_; }

    /// Cell holding a ground point (may lie outside the grid).
    glm::ivec2 CellOf(glm::vec2 point) const;
    glm::vec2 CenterOf(glm::ivec2 cell) const;
    bool InBounds(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }
    int IndexOf(glm::ivec2 cell) const { return cell.y * width_ + cell.x; }
    /// Area id of a cell, or kBlocked (also outside the grid).
    uint8_t AreaAt(glm::ivec2 cell) const {
        return InBounds(cell) ? cells_[IndexOf(cell)] : kBlocked;
    }
    bool Walkable(glm::ivec2 cell, AreaMask mask) const {
        const uint8_t area = AreaAt(cell);
        return area != kBlocked && (mask & (AreaMask(1) << area)) != 0;
    }
    /// Whether the cell holding a ground point is walkable for `mask`.
    bool WalkableAt(glm::vec2 point, AreaMask mask) const { return Walkable(CellOf(point), mask); }
    /// Cost factor of an area id (>= 1).
    float AreaCost(uint8_t area) const { return areaCosts_[area]; }
    /// The lowest cost factor among the areas of `mask`.
    float CheapestCost(AreaMask mask) const;

    /// Area id by name, or -1.
    int AreaId(std::string_view name) const;
    /// The mask of the named areas; an empty list means every area. Unknown names are ignored.
    AreaMask MaskOf(const std::vector<std::string>& names) const;

    /// True when every cell the segment passes through is walkable for `mask`
    /// with a cost factor of at most `maxCost`; where it passes exactly through
    /// a cell corner, the two cells beside it must be walkable too.
    bool SegmentWalkable(glm::vec2 from, glm::vec2 to, AreaMask mask, float maxCost) const;

    /// The walkable point of `mask` closest to `point` within `maxDistance`
    /// metres (the point itself when it is walkable), or nothing.
    std::optional<glm::vec2> NearestWalkable(glm::vec2 point, AreaMask mask,
                                             float maxDistance) const;

private:
    glm::vec2 origin_;
    float cellSize_;
    int width_;
    int height_;
    std::vector<uint8_t> cells_;
    std::vector<std::string> areaNames_;
    float areaCosts_[256];
};

}  // namespace engine
