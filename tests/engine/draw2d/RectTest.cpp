/*
 * Pins down the edge rules of Rect and the order in which 2D transforms compose. Contains and
 * Intersect both count edges as part of the rectangle, so neighbours share their common edge and
 * meet in a rectangle of zero width. The transform test sends points and a rectangle through one
 * matrix and takes a point back through its inverse.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/draw2d/Rect.h"
#include "engine/draw2d/Transform2D.h"

using engine::Rect;

namespace {
struct PointCase {
    const char* where;
    glm::vec2 point;
    bool inside;
};
}  // namespace

// Hit tests count the edges as inside: a touch on the seam of two touching buttons hits both,
// and one on the last pixel row of a scroll area still scrolls it.
TEST(Rect, ContainsCountsTheEdgesAsInside) {
    // Position plus size puts the far corner at (10 + 100, 20 + 50) = (110, 70).
    const Rect r{10.0f, 20.0f, 100.0f, 50.0f};
    const PointCase cases[] = {
        {"the middle", {60, 45}, true},
        {"the min corner", {10, 20}, true},
        {"the max corner", {110, 70}, true},
        {"the max-x min-y corner", {110, 20}, true},
        {"the min-x max-y corner", {10, 70}, true},
        {"the left edge", {10, 45}, true},
        {"the right edge", {110, 45}, true},
        {"the top edge", {60, 20}, true},
        {"the bottom edge", {60, 70}, true},
        {"just left", {9.999f, 45}, false},
        {"just right", {110.001f, 45}, false},
        {"just above", {60, 19.999f}, false},
        {"just below", {60, 70.001f}, false},
        {"off a corner", {111, 71}, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.where;

    const Rect left{0, 0, 10, 10};
    const Rect right{10, 0, 10, 10};
    EXPECT_TRUE(left.Contains({10, 5}) && right.Contains({10, 5})) << "the shared edge hits both";
    const Rect line{5, 5, 0, 10};  // a zero-width rectangle still holds its own line
    EXPECT_TRUE(line.Contains({5, 8}));
    EXPECT_FALSE(line.Contains({5.001f, 8}));
}

TEST(Rect, IntersectIsTheOverlapOrNothing) {
    const Rect a{0, 0, 100, 50};
    // x overlaps from 50 to 100 and y from 25 to 50, giving a size of 50 by 25.
    EXPECT_EQ(a.Intersect({50, 25, 100, 100}), (Rect{50, 25, 50, 25}));
    EXPECT_EQ(a.Intersect({10, 10, 20, 20}), (Rect{10, 10, 20, 20})) << "inside: itself";
    // Only the size is checked; where an empty overlap lies is left open.
    const Rect apart = a.Intersect({200, 100, 10, 10});
    EXPECT_EQ(apart.width, 0.0f);
    EXPECT_EQ(apart.height, 0.0f);
    const Rect touching = a.Intersect({100, 0, 10, 50});
    EXPECT_EQ(touching, (Rect{100, 0, 0, 50})) << "touching rectangles meet in a line";
}

TEST(Transform2D, PivotRotationAndScaleCompose) {
    // A quarter turn (clockwise on a +Y-down screen) about the pivot, after scaling x by 2.
    const engine::Transform2D m =
        engine::MakeTransform2D({640, 360}, glm::half_pi<float>(), {2, 1}, {50, 25});
    const glm::vec2 pivot = engine::TransformPoint2D(m, {50, 25});
    EXPECT_NEAR(pivot.x, 640.0f, 1e-3f);
    EXPECT_NEAR(pivot.y, 360.0f, 1e-3f);
    // Relative to the pivot the corner is (-50, -25); scaling gives (-100, -25), the quarter turn
    // maps (x, y) to (-y, x) and gives (25, -100), and adding (640, 360) gives (665, 260).
    const glm::vec2 corner = engine::TransformPoint2D(m, {0, 0});
    EXPECT_NEAR(corner.x, 665.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 260.0f, 1e-3f);
    // The product applies from right to left: pivot to the origin, scale, rotate, move into place.
    const engine::Transform2D same = engine::Translation2D({640, 360}) *
                                     engine::Rotation2D(glm::half_pi<float>()) *
                                     engine::Scaling2D({2, 1}) * engine::Translation2D({-50, -25});
    const glm::vec2 again = engine::TransformPoint2D(same, {0, 0});
    EXPECT_NEAR(again.x, corner.x, 1e-3f);
    EXPECT_NEAR(again.y, corner.y, 1e-3f);

    // The transformed corners span x from 615 to 665 and y from 260 to 460: the 100 by 50
    // rectangle is stretched to 200 by 50 and then stands upright.
    const Rect bounds = engine::TransformBounds(m, {0, 0, 100, 50});
    EXPECT_NEAR(bounds.x, 615.0f, 1e-3f);
    EXPECT_NEAR(bounds.y, 260.0f, 1e-3f);
    EXPECT_NEAR(bounds.width, 50.0f, 1e-3f);
    EXPECT_NEAR(bounds.height, 200.0f, 1e-3f);

    engine::Transform2D inverse;
    ASSERT_TRUE(engine::InvertTransform2D(m, inverse));
    const glm::vec2 back = engine::TransformPoint2D(inverse, corner);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    EXPECT_FALSE(engine::InvertTransform2D(engine::Scaling2D({0, 1}), inverse))
        << "an element scaled to zero cannot be hit";
}
