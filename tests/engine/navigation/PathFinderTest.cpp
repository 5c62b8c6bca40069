#include <gtest/gtest.h>

#include "Layouts.h"
#include "engine/navigation/PathFinder.h"

namespace engine {
namespace {

// Every leg of the path stays on cells the mask allows.
void ExpectWalkable(const NavGrid& grid, const NavPath& path, AreaMask mask) {
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_TRUE(grid.SegmentWalkable(path.corners[i - 1], path.corners[i], mask, 1e9f))
            << "leg " << i << " from (" << path.corners[i - 1].x << ", " << path.corners[i - 1].y
            << ") to (" << path.corners[i].x << ", " << path.corners[i].y << ")";
}

TEST(PathFinder, GoesAroundABuildingInAFewStraightLegs) {
    const NavGrid grid(test::OneBuilding());
    PathFinder finder(grid);
    NavPath path;
    ASSERT_TRUE(finder.FindPath({10, 20}, {30, 20}, kAllAreas, path));
    EXPECT_TRUE(path.complete);
    EXPECT_EQ(path.corners.front(), glm::vec2(10, 20));
    EXPECT_EQ(path.corners.back(), glm::vec2(30, 20));
    ExpectWalkable(grid, path, kAllAreas);
    // Blocked cells span 14..26: the shortest way round is 26.4 m; corners at
    // cell centres, half a cell out, may add about 1.5 m.
    EXPECT_GT(path.Length(), 26.4f);
    EXPECT_LT(path.Length(), 28.0f);
    EXPECT_LE(path.corners.size(), 5u);
}

TEST(PathFinder, AnOpenDiagonalIsOneStraightLeg) {
    const NavGrid grid(test::OneBuilding());
    PathFinder finder(grid);
    NavPath path;
    ASSERT_TRUE(finder.FindPath({1.2f, 1.7f}, {12.4f, 9.9f}, kAllAreas, path));
    EXPECT_EQ(path.corners, (std::vector<glm::vec2>{{1.2f, 1.7f}, {12.4f, 9.9f}}));
}

TEST(PathFinder, AGoalInsideABuildingEndsAtTheNearestWalkablePoint) {
    const NavGrid grid(test::OneBuilding());
    PathFinder finder(grid);
    NavPath path;
    ASSERT_TRUE(finder.FindPath({20, 3}, {20, 17}, kAllAreas, path));
    EXPECT_TRUE(path.complete);
    EXPECT_NEAR(path.corners.back().y, 14.0f, 0.01f);
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST(PathFinder, CarsKeepToTheRoadWalkersToThePavement) {
    const NavGrid grid(test::RingRoadBlock());
    PathFinder finder(grid);
    struct Case {
        const char* who;
        std::vector<std::string> areas;
        glm::vec2 from, to;
        float minLength;
    };
    // Corner to opposite corner of the block: around it either way.
    const std::vector<Case> cases = {
        {"car", {"Road"}, {5, 5}, {55, 55}, 90.0f},
        {"pedestrian", {"Pavement"}, {12, 12}, {48, 48}, 70.0f},
    };
    for (const Case& c : cases) {
        const AreaMask mask = grid.MaskOf(c.areas);
        NavPath path;
        ASSERT_TRUE(finder.FindPath(c.from, c.to, mask, path)) << c.who;
        EXPECT_TRUE(path.complete) << c.who;
        ExpectWalkable(grid, path, mask);
        EXPECT_GT(path.Length(), c.minLength) << c.who;
    }
    // A car asked to go to a pavement point drives to the nearest road point instead.
    NavPath path;
    ASSERT_TRUE(finder.FindPath({5, 30}, {12, 45}, grid.MaskOf({"Road"}), path));
    EXPECT_EQ(grid.AreaAt(grid.CellOf(path.corners.back())), 1);
    EXPECT_NEAR(path.corners.back().x, 10.0f, 0.01f);
}

TEST(PathFinder, ChasersMayCrossAnyArea) {
    const NavGrid grid(test::RingRoadBlock());
    PathFinder finder(grid);
    NavPath anywhere, roadOnly;
    ASSERT_TRUE(finder.FindPath({5, 30}, {30, 12}, kAllAreas, anywhere));
    ASSERT_TRUE(finder.FindPath({5, 30}, {30, 12}, grid.MaskOf({"Road"}), roadOnly));
    EXPECT_TRUE(anywhere.complete);
    ExpectWalkable(grid, anywhere, kAllAreas);
    // Round the building's corner across the pavement, well short of the road's way round.
    bool crossesPavement = false;
    for (const glm::vec2& corner : anywhere.corners)
        crossesPavement = crossesPavement || grid.AreaAt(grid.CellOf(corner)) == 2;
    EXPECT_TRUE(crossesPavement);
    EXPECT_LT(anywhere.Length() + 3.0f, roadOnly.Length());
}

TEST(PathFinder, DearAreasAreAvoidedWhenADetourIsCheaper) {
    NavGridSettings settings;
    settings.groundMax = {40, 24};
    settings.areaNames = {"Walkable", "Mud"};
    settings.areaCosts = {1.0f, 10.0f};
    settings.areas = {{NavBox::FromCorners({15, 0}, {25, 16}), 1}};
    const NavGrid grid(settings);
    PathFinder finder(grid);
    NavPath path;
    ASSERT_TRUE(finder.FindPath({5, 5}, {35, 5}, kAllAreas, path));
    float highest = 0.0f;
    for (const glm::vec2& corner : path.corners) highest = std::max(highest, corner.y);
    EXPECT_GT(highest, 16.0f);  // round the mud, not through it
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_TRUE(grid.SegmentWalkable(path.corners[i - 1], path.corners[i], kAllAreas, 1.0f));
}

TEST(PathFinder, AnUnreachableGoalGivesAPartialPathToTheClosestReachablePoint) {
    NavGridSettings settings;
    settings.groundMax = {40, 40};
    // A closed pen of walls around (30, 30).
    settings.obstacles = {
        NavBox::FromCorners({24, 24}, {36, 25}), NavBox::FromCorners({24, 35}, {36, 36}),
        NavBox::FromCorners({24, 24}, {25, 36}), NavBox::FromCorners({35, 24}, {36, 36})};
    const NavGrid grid(settings);
    PathFinder finder(grid);
    NavPath path;
    ASSERT_TRUE(finder.FindPath({5, 5}, {30, 30}, kAllAreas, path));
    EXPECT_FALSE(path.complete);
    ExpectWalkable(grid, path, kAllAreas);
    EXPECT_LT(glm::length(path.corners.back() - glm::vec2(30, 30)), 8.5f);  // just outside the pen

    NavPath none;
    EXPECT_FALSE(finder.FindPath({5, 5}, {30, 30}, 0u, none));
    EXPECT_TRUE(none.corners.empty());
}

TEST(PathFinder, DoesNotSlipBetweenDiagonallyTouchingObstacles) {
    NavGridSettings settings;
    settings.groundMax = {12, 12};
    settings.agentRadius = 0.0f;
    // A diagonal wall of single cells from (2, 9) to (9, 2): touching only at corners.
    for (int i = 2; i <= 9; ++i)
        settings.obstacles.push_back(NavBox{{i + 0.5f, 11 - i + 0.5f}, {0.5f, 0.5f}, 0});
    const NavGrid grid(settings);
    PathFinder finder(grid);
    NavPath path;
    ASSERT_TRUE(finder.FindPath({3.5f, 3.5f}, {8.5f, 8.5f}, kAllAreas, path));
    ExpectWalkable(grid, path, kAllAreas);
    EXPECT_GT(path.Length(), 10.0f);  // round an end of the wall, not straight through (7.1 m)
}

}  // namespace
}  // namespace engine
