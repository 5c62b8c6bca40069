// Narrow phase: depth, normal and overlap of every pair of shape kinds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/internal/Contacts.h"

namespace {

using namespace engine::physics;
using internal::Collide;
using internal::MakeWorldShape;
using internal::Manifold;
using internal::Overlap;

// Puts a table of placed shape pairs through MakeWorldShape and Collide, and compares the manifold
// with a depth, normal and point count worked out by hand. The same pair then goes through
// Overlap, through Collide with its arguments swapped, and through Collide again with the first
// shape moved clear of the second. A separate test covers two boxes whose edges cross, a contact
// the table has no row for. The tests share nothing but constants.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

struct PairCase {
    const char* name;
    Shape a;
    Pose poseA;
    Shape b;
    Pose poseB;
    float depth;       // of the deepest point; < 0 apart
    glm::vec3 normal;  // from b towards a
    int points;        // contact points expected
    // GoogleTest finds this friend by argument lookup and prints the name instead of the struct's
    // raw bytes.
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

class ContactTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ContactTest, DepthNormalAndOverlapAgree) {
    const PairCase& c = GetParam();
    const auto a = MakeWorldShape(c.a, c.poseA), b = MakeWorldShape(c.b, c.poseB);
    Manifold m;
    // The 0.05 margin also accepts shapes slightly apart, so the row with depth -0.02 must still
    // produce contacts.
    ASSERT_TRUE(Collide(a, b, 0.05f, m)) << c.name;
    EXPECT_NEAR(m.MaxDepth(), c.depth, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(m.normal - c.normal), 0.0f, 1e-3f) << c.name;
    EXPECT_EQ(m.count, c.points) << c.name;
    // Overlap takes no margin: boxes 0.02 apart have a manifold but do not overlap.
    EXPECT_EQ(Overlap(a, b), c.depth >= 0.0f) << c.name;
    // Seen from the other side: same depth, opposite normal.
    Manifold flipped;
    ASSERT_TRUE(Collide(b, a, 0.05f, flipped)) << c.name;
    EXPECT_NEAR(flipped.MaxDepth(), c.depth, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(flipped.normal + c.normal), 0.0f, 1e-3f) << c.name;
    // Pulled apart beyond the margin: no contact at all.
    Pose far = c.poseA;
    // Moving by the depth cancels the overlap, and the extra 0.2 is the gap that remains, four
    // times the margin. A depth of 0.5 gives a shift of 0.7.
    far.position += c.normal * (c.depth + 0.2f);
    EXPECT_FALSE(Collide(MakeWorldShape(c.a, far), b, 0.05f, m)) << c.name;
}

const Shape kUnitBox = Shape::Box(glm::vec3(0.5f));
// A turn about z puts one of the box's z edges lowest, 0.7071 below its centre, so it meets a
// floor along a line and yields two points instead of four.
const glm::quat kTilt45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f));

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactTest,
    ::testing::Values(
        PairCase{"SphereSphere",
                 Shape::Sphere(1.0f),
                 {{1.5f, 0, 0}, kNoTurn},
                 Shape::Sphere(1.0f),
                 {},
                 0.5f,
                 {1, 0, 0},
                 1},
        PairCase{"SphereCapsuleSide",
                 Shape::Sphere(0.5f),
                 {{0.9f, 0.3f, 0}, kNoTurn},
                 Shape::Capsule(0.5f, 3.0f),
                 {},
                 0.1f,
                 {1, 0, 0},
                 1},
        PairCase{"SphereOnBoxFace",
                 Shape::Sphere(0.5f),
                 {{0, 0.95f, 0}, kNoTurn},
                 kUnitBox,
                 {},
                 0.05f,
                 {0, 1, 0},
                 1},
        PairCase{"SphereNearBoxEdge",
                 Shape::Sphere(0.5f),
                 {{0.8f, 0.8f, 0}, kNoTurn},
                 kUnitBox,
                 {},
                 0.5f - 0.3f * 1.41421356f,
                 {0.70710678f, 0.70710678f, 0},
                 1},
        PairCase{"LyingCapsuleOnBox",
                 Shape::Capsule(0.2f, 1.0f),
                 {{0, 0.68f, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
                 kUnitBox,
                 {},
                 0.02f,
                 {0, 1, 0},
                 2},
        PairCase{"CapsuleCapsuleCrossed",
                 Shape::Capsule(0.3f, 2.0f),
                 {{0, 0, 0.5f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
                 Shape::Capsule(0.3f, 2.0f),
                 {},
                 0.1f,
                 {0, 0, 1},
                 1},
        PairCase{"BoxRestingOnBox",
                 kUnitBox,
                 {{0.2f, 0.99f, 0.1f}, kNoTurn},
                 Shape::Box({3, 0.5f, 3}),
                 {},
                 0.01f,
                 {0, 1, 0},
                 4},
        PairCase{"TiltedBoxCornerDown",
                 kUnitBox,
                 {{0, 0.5f + 0.70710678f - 0.03f, 0}, kTilt45},
                 Shape::Box({3, 0.5f, 3}),
                 {},
                 0.03f,
                 {0, 1, 0},
                 2},
        PairCase{"BoxesApartWithinMargin",
                 kUnitBox,
                 {{1.02f, 0, 0}, kNoTurn},
                 kUnitBox,
                 {},
                 -0.02f,
                 {1, 0, 0},
                 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlapTest, CrossedEdgesOfTurnedBoxesTouchOnlyWhenTheyMeet) {
    // Two boxes turned about different axes meet edge to edge along x.
    const Pose left{{0, 0, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0))};
    const float reach = 2.0f * 0.70710678f;  // both edges stick out by half a diagonal
    for (float gap : {-0.05f, 0.05f}) {
        const Pose right{{0, reach + gap, 0},
                         glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1))};
        const auto a = MakeWorldShape(kUnitBox, left), b = MakeWorldShape(kUnitBox, right);
        EXPECT_EQ(Overlap(a, b), gap < 0.0f) << gap;
        Manifold m;
        if (gap < 0.0f) {
            ASSERT_TRUE(Collide(a, b, 0.0f, m));
            EXPECT_NEAR(m.MaxDepth(), -gap, 1e-3f);
            // The second box sits above the first and the normal points from second to first,
            // hence down.
            EXPECT_NEAR(m.normal.y, -1.0f, 1e-3f);
        }
    }
}

}  // namespace
