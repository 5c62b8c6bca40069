/*
 * Checks which cells of a grid are blocked, which area the others belong to, and the queries that
 * movement and path finding build on: point, segment and nearest walkable point. Walkability is
 * decided per 1 m cell by its centre, so many test points sit close to a cell border to pin down
 * which side it falls on. Points are glm::vec2 on the ground plane, whose y component holds the
 * world's z.
 */
#include <gtest/gtest.h>

#include "Layouts.h"
#include "engine/navigation/NavGrid.h"

namespace engine {
namespace {

struct CellCase {
    const char* what;
    glm::vec2 point;
    bool walkable;
};

TEST(NavGrid, ObstaclesBlockTheirFootprintGrownByTheAgentRadius) {
    const NavGrid grid(test::OneBuilding());  // building 15..25, radius 0.5
    EXPECT_EQ(grid.width(), 40);
    EXPECT_EQ(grid.height(), 40);
    // The cell centre decides, not the point itself. 14.7 lies in the cell with centre 14.5,
    // exactly 0.5 m from the wall at 15, which still counts as blocked; 13.9 lies in the cell with
    // centre 13.5, 1.5 m away.
    const std::vector<CellCase> cases = {
        {"inside the building", {20, 20}, false},
        {"at its wall", {15.2f, 20}, false},
        {"within the radius outside it (cell centre 14.5)", {14.7f, 20}, false},
        {"beyond the radius (cell centre 13.5)", {13.9f, 20}, true},
        {"diagonally past its corner", {13.9f, 13.9f}, true},
        {"open ground", {2, 2}, true},
        {"off the ground", {-1, 2}, false},
        {"off the far side", {40.5f, 2}, false},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(grid.WalkableAt(c.point, kAllAreas), c.walkable) << c.what;
}

TEST(NavGrid, OrientedObstaclesBlockAlongTheirOwnAxes) {
    NavGridSettings settings;
    settings.groundMax = {40, 40};
    // Without a radius the footprint is the box itself, so the results depend on its rotation
    // alone.
    settings.agentRadius = 0.0f;
    // A 20 x 2 m wall turned 45 degrees: its long side runs from (13, 27) to (27, 13).
    settings.obstacles = {NavBox{{20, 20}, {10, 1}, 45}};
    const NavGrid grid(settings);
    EXPECT_FALSE(grid.WalkableAt({14.5f, 25.5f}, kAllAreas));
    EXPECT_FALSE(grid.WalkableAt({25.5f, 14.5f}, kAllAreas));
    EXPECT_TRUE(grid.WalkableAt({14.5f, 14.5f}, kAllAreas));  // would be inside if not turned
    EXPECT_TRUE(grid.WalkableAt({25.5f, 25.5f}, kAllAreas));
}

TEST(NavGrid, AreasArePaintedInOrderAndSelectedByMask) {
    const NavGrid grid(test::RingRoadBlock());
    const AreaMask road = grid.MaskOf({"Road"});
    const AreaMask pavement = grid.MaskOf({"Pavement"});
    // A mask has one bit per area, at the position of the area's index in areaNames.
    EXPECT_EQ(road, 1u << 1);
    // An empty list means no restriction, while an unknown name adds no bit and so matches no
    // cell.
    EXPECT_EQ(grid.MaskOf({}), kAllAreas);
    EXPECT_EQ(grid.MaskOf({"Rooftop"}), 0u);
    EXPECT_EQ(grid.AreaId("Pavement"), 2);

    EXPECT_EQ(grid.AreaAt(grid.CellOf({5, 30})), 1);   // ring road
    EXPECT_EQ(grid.AreaAt(grid.CellOf({12, 30})), 2);  // pavement, painted over the road
    // This point also lies inside the pavement box, so obstacles win over painted areas.
    EXPECT_EQ(grid.AreaAt(grid.CellOf({30, 30})), NavGrid::kBlocked);
    EXPECT_TRUE(grid.WalkableAt({5, 30}, road));
    EXPECT_FALSE(grid.WalkableAt({5, 30}, pavement));
    EXPECT_TRUE(grid.WalkableAt({12, 30}, pavement | road));
}

TEST(NavGrid, SegmentsAreWalkableOnlyWhereEveryTouchedCellIs) {
    const NavGrid grid(test::OneBuilding());
    struct Case {
        const char* what;
        glm::vec2 from, to;
        bool walkable;
    };
    // The line at z = 14 runs along the edge of the blocked cells 14..26 and is refused, while z =
    // 12 keeps clear of them. The single point checks that a segment without length or direction
    // still gets an answer.
    const std::vector<Case> cases = {
        {"through the building", {10, 20}, {30, 20}, false},
        {"along its side", {10, 12}, {30, 12}, true},
        {"grazing its grown corner", {10, 14}, {16, 14}, false},
        {"diagonal in the open", {1, 1}, {12, 9}, true},
        {"a point", {3, 3}, {3, 3}, true},
        {"leaving the ground", {38, 2}, {42, 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.SegmentWalkable(c.from, c.to, kAllAreas, 1.0f), c.walkable) << c.what;
}

TEST(NavGrid, ASegmentCannotSlipBetweenDiagonallyTouchingBlockedCells) {
    NavGridSettings settings;
    settings.groundMax = {12, 12};
    settings.agentRadius = 0.0f;
    // These block the cells (5, 6) and (6, 5), which meet at the point (6, 6) and leave (5, 5) and
    // (6, 6) free on either side.
    settings.obstacles = {NavBox{{5.5f, 6.5f}, {0.5f, 0.5f}, 0},
                          NavBox{{6.5f, 5.5f}, {0.5f, 0.5f}, 0}};
    const NavGrid grid(settings);
    // With both ends known to be free, a refusal below can come only from the crossing between
    // them.
    ASSERT_TRUE(grid.WalkableAt({5.5f, 5.5f}, kAllAreas));
    ASSERT_TRUE(grid.WalkableAt({6.5f, 6.5f}, kAllAreas));
    EXPECT_FALSE(grid.SegmentWalkable({5.5f, 5.5f}, {6.5f, 6.5f}, kAllAreas, 1.0f));
    // The same kind of diagonal step is fine when the cells beside it are free, so diagonals are
    // not refused in general.
    EXPECT_TRUE(grid.SegmentWalkable({4.5f, 4.5f}, {5.5f, 5.5f}, kAllAreas, 1.0f));
}

TEST(NavGrid, NearestWalkablePointOfADestinationInsideABuilding) {
    const NavGrid grid(test::OneBuilding());
    // Blocked cells span 14..26 on both axes (cell centres within 5.5 m of the middle).
    const auto nearest = grid.NearestWalkable({20, 17}, kAllAreas, 100.0f);
    ASSERT_TRUE(nearest);
    // The point must be on the free side of the border at z = 14, yet within 1 cm of it.
    EXPECT_TRUE(grid.WalkableAt(*nearest, kAllAreas));
    EXPECT_NEAR(nearest->x, 20.0f, 0.01f);
    EXPECT_NEAR(nearest->y, 14.0f, 0.01f);  // straight out through the closest side

    const auto open = grid.NearestWalkable({3.3f, 4.4f}, kAllAreas, 1.0f);
    ASSERT_TRUE(open);
    EXPECT_EQ(*open, glm::vec2(3.3f, 4.4f));  // already walkable: unchanged

    EXPECT_FALSE(grid.NearestWalkable({20, 20}, kAllAreas, 3.0f));  // 6 m away, asked for 3
    // A start off the ground is accepted too; the edge at x = 0 is 5 m away, within the 10 m
    // allowed.
    const auto fromOutside = grid.NearestWalkable({-5, 10}, kAllAreas, 10.0f);
    ASSERT_TRUE(fromOutside);
    EXPECT_NEAR(fromOutside->x, 0.0f, 0.01f);
}

TEST(NavGrid, NearestWalkableRespectsTheMask) {
    const NavGrid grid(test::RingRoadBlock());
    // The point is on the pavement, 2 m inside the road's inner edge at x = 10, so walkable ground
    // outside the mask must not be returned.
    const auto onRoad = grid.NearestWalkable({12, 30}, grid.MaskOf({"Road"}), 50.0f);
    ASSERT_TRUE(onRoad);
    EXPECT_EQ(grid.AreaAt(grid.CellOf(*onRoad)), 1);
    EXPECT_NEAR(onRoad->x, 10.0f, 0.01f);
    EXPECT_FALSE(grid.NearestWalkable({12, 30}, grid.MaskOf({"Rooftop"}), 1000.0f));
}

}  // namespace
}  // namespace engine
