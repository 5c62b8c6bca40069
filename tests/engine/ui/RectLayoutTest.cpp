// Canvas scaling, anchors and offsets, the Transform on top of the layout,
// and conversions between screen points and rectangles.
#include <glm/gtc/epsilon.hpp>

#include "UiFixture.h"

namespace uitest {
namespace {

// Compares the four fields one by one within a thousandth of a unit, because factors such as 2/3
// leave rounding errors that an exact comparison would reject.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScalerCase {
    const char* what;
    glm::vec2 screen;
    float match;
    float expected;
};

// A match of 0 follows the width alone and 1 the height alone; values between blend the two
// ratios.
class CanvasScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

// The expected factor is (width / 1920)^(1 - match) * (height / 1080)^match. For 2560 x 1080
// halfway, that is the square root of 1.33333 * 1, or 1.1547, where a plain average would give
// 1.1667. In portrait, 0.5625 and 1.77778 cancel out to exactly 1.
TEST_P(CanvasScalerFactor, BlendsWidthAndHeightInLogSpace) {
    const ScalerCase c = GetParam();
    ui::CanvasScaler scaler;
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Reference1920x1080, CanvasScalerFactor,
    ::testing::Values(ScalerCase{"portrait fits width", {1080, 1920}, 0.0f, 0.5625f},
                      ScalerCase{"portrait fits height", {1080, 1920}, 1.0f, 1.77778f},
                      ScalerCase{"portrait halfway", {1080, 1920}, 0.5f, 1.0f},  // geometric mean
                      ScalerCase{"wide fits width", {2560, 1080}, 0.0f, 1.33333f},
                      ScalerCase{"wide fits height", {2560, 1080}, 1.0f, 1.0f},
                      ScalerCase{"wide halfway", {2560, 1080}, 0.5f, 1.1547f},
                      ScalerCase{"reference itself", {1920, 1080}, 0.3f, 1.0f}),
    ByWhat());

// In this mode the factor comes straight from scaleFactor, so the screen size passed in must not
// affect the result.
TEST(CanvasScaler, ConstantPixelSizeUsesItsOwnFactor) {
    ui::CanvasScaler scaler;
    scaler.uiScaleMode = ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1280, 720}), 2.0f);
}

class RectLayout : public UiTest {};

// The canvas rectangle is in canvas units with its origin at the centre, while screenRect is in
// pixels from the top-left corner. At 1280 x 720 the height gives 720 / 1080 = 2/3, so the width
// becomes 1280 / (2/3) = 1920 units. The rectangles are read straight after each change, with no
// separate layout call between.
TEST_F(RectLayout, ScaledCanvasCoversTheScreenInReferenceUnits) {
    auto* scaler = canvas_->AddComponent<ui::CanvasScaler>();
    scaler->matchWidthOrHeight = 1.0f;
    ui_.SetScreenSize({2560.0f, 1080.0f});
    ExpectRect(canvas_->GetComponent<ui::RectTransform>()->rect(), {-1280, -540, 2560, 1080});
    ui_.SetScreenSize({1280.0f, 720.0f});  // scale 2/3: still 1080 units high
    ExpectRect(canvas_->GetComponent<ui::RectTransform>()->rect(), {-960, -540, 1920, 1080});
    // A 300-unit square at the top-right corner of the canvas.
    GameObject* corner = MakeElement("corner", canvas_, {0, 0}, {300, 300});
    auto* rect = corner->GetComponent<ui::RectTransform>();
    // With both anchors and the pivot at (1, 1) and a position of zero, the square's top-right
    // corner sits on the canvas's. Its 300 units shrink to 300 * 2/3 = 200 pixels, which is why
    // the expected x is 1280 - 200.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 1.0f};
    ExpectRect(rect->screenRect(), {1280.0f - 200.0f, 0.0f, 200.0f, 200.0f});
}

struct AnchorCase {
    const char* what;
    // The size is added to the span between the anchors: it is the whole size when the anchors
    // coincide, and a difference from the parent's size when they are apart.
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    engine::Rect expectedScreen;  // on a 1920 x 1080 screen at scale 1
};

// UiTest is already a test fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class Anchors : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// The anchors and pivot are replaced after the child is made, while its position and size stay as
// given, so the rectangle must follow the new values when it is read.
TEST_P(Anchors, PlaceTheRectangleInItsParent) {
    const AnchorCase c = GetParam();
    GameObject* parent =
        MakeElement("parent", canvas_, {0, 0}, {1000, 600});  // screen 460..1460 x 240..840
    GameObject* child = MakeElement("child", parent, c.pos, c.size);
    auto* rect = child->GetComponent<ui::RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    ExpectRect(rect->screenRect(), c.expectedScreen);
}

// Anchor y grows upwards and screen y downwards. For the bottom-right case, the parent's corner is
// at (1460, 840); the offset (-20, 20) moves the pivot to (1440, 820), and taking off 200 x 100
// gives (1240, 720). For the inset case, the size -100 leaves 1000 - 100 by 600 - 100, centred, so
// each edge moves in by 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{
            "centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        AnchorCase{"centre moved up",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 100},
                   {200, 100},
                   {860, 390, 200, 100}},
        AnchorCase{
            "top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}, {480, 260, 200, 100}},
        AnchorCase{"bottom-right corner",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {-20, 20},
                   {200, 100},
                   {1240, 720, 200, 100}},
        AnchorCase{
            "stretch fills", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {460, 240, 1000, 600}},
        AnchorCase{"stretch inset 50",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {-100, -100},
                   {510, 290, 900, 500}},
        AnchorCase{"top band", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {460, 240, 1000, 120}}),
    ByWhat());

// Each setter moves one corner and keeps the other, so it has to change both size and position.
// The first call makes the width 1920 - 80 and shifts the centre by 40; the second makes it 1920 -
// 160 = 1760 and shifts the centre back. Offsets are absolute distances from the anchors, so
// repeating the calls must not add up.
TEST_F(RectLayout, SafeAreaInsetMovesBothSideEdgesInwards) {
    GameObject* form = MakeElement("form", canvas_, {0, 0}, {0, 0});
    auto* rect = form->GetComponent<ui::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->SetOffsetMin({80.0f, 0.0f});   // the left edge moves right
    rect->SetOffsetMax({-80.0f, 0.0f});  // the right edge moves left
    ExpectRect(rect->screenRect(), {80, 0, 1760, 1080});
    EXPECT_EQ(rect->offsetMin(), glm::vec2(80.0f, 0.0f));
    EXPECT_EQ(rect->offsetMax(), glm::vec2(-80.0f, 0.0f));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f));  // symmetric: the centre stays
    // Applying the same inset again changes nothing.
    rect->SetOffsetMin({80.0f, 0.0f});
    rect->SetOffsetMax({-80.0f, 0.0f});
    ExpectRect(rect->screenRect(), {80, 0, 1760, 1080});
}

TEST_F(RectLayout, OffsetsKeepTheOppositeCornerWithAnyPivot) {
    GameObject* box = MakeElement("box", canvas_, {100, 50}, {400, 200});
    auto* rect = box->GetComponent<ui::RectTransform>();
    rect->pivot = {0.0f, 1.0f};
    // Taken after the pivot has changed, because the pivot decides which point of the box sits at
    // its anchored position; an earlier reading would include that jump.
    const engine::Rect before = rect->screenRect();
    // The size shrinks from 400 x 200 to 370 x 180. With the pivot at the top-left corner, the
    // position must move by 30 in x and not at all in y, unlike with a centred pivot, where both
    // would move by half.
    rect->SetOffsetMin(rect->offsetMin() + glm::vec2(30.0f, 20.0f));
    const engine::Rect after = rect->screenRect();
    EXPECT_NEAR(after.x, before.x + 30.0f, 1e-3f);  // left edge moved right
    // Screen y grows downwards, so y + height is the bottom edge, and raising it by 20 units
    // lowers the value by 20.
    EXPECT_NEAR(after.y + after.height, before.y + before.height - 20.0f,
                1e-3f);                                                  // bottom moved up
    EXPECT_NEAR(after.x + after.width, before.x + before.width, 1e-3f);  // right edge kept
    EXPECT_NEAR(after.y, before.y, 1e-3f);                               // top edge kept
}

TEST_F(RectLayout, LocalPositionOffsetsTheLaidOutPlaceAndZeroRestoresIt) {
    GameObject* form = MakeElement("form", canvas_, {0, 0}, {800, 600});
    auto* rect = form->GetComponent<ui::RectTransform>();
    const engine::Rect rest = rect->screenRect();
    form->transform().localPosition = {0.0f, -1100.0f, 0.0f};  // slid down, off the screen
    EXPECT_NEAR(rect->screenRect().y, rest.y + 1100.0f, 1e-3f);
    // The form rests at y = (1080 - 600) / 2 = 240, so it ends at 1340, below the last row of the
    // screen.
    EXPECT_GE(rect->screenRect().y, 1080.0f);
    form->transform().localPosition = glm::vec3(0.0f);
    ExpectRect(rect->screenRect(), rest);
}

TEST_F(RectLayout, ScaleAndRotationTurnAboutThePivotAndCarryChildren) {
    GameObject* button = MakeElement("button", canvas_, {200, 0}, {100, 100});
    GameObject* icon = MakeElement("icon", button, {25, 0}, {10, 10});
    // The button's pivot is at screen (1160, 540), so doubling gives 200 x 200 starting at (1060,
    // 440). The icon's distance doubles with it: its centre goes to 1160 + 50 = 1210, and its 20 x
    // 20 box starts at (1200, 530).
    button->transform().localScale = {2.0f, 2.0f, 1.0f};
    ExpectRect(button->GetComponent<ui::RectTransform>()->screenRect(), {1060, 440, 200, 200});
    ExpectRect(icon->GetComponent<ui::RectTransform>()->screenRect(), {1200, 530, 20, 20});
    // The scale goes back to 1 before the turn, so that the icon's distance from the pivot is 25
    // again and not 50.
    button->transform().localScale = glm::vec3(1.0f);
    button->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // counter-clockwise
    // The icon, 25 units right of the pivot, now sits 25 units above it.
    const glm::vec2 iconCentre =
        ui::RectangleCenterOnScreen(*icon->GetComponent<ui::RectTransform>());
    EXPECT_NEAR(iconCentre.x, 1160.0f, 1e-3f);
    EXPECT_NEAR(iconCentre.y, 515.0f, 1e-3f);
}

TEST_F(RectLayout, ScreenPointsConvertToLocalPointsAndBack) {
    GameObject* box = MakeElement("box", canvas_, {300, -200}, {400, 200});
    auto& rect = *box->GetComponent<ui::RectTransform>();
    glm::vec2 local;
    // A fatal assertion, because local has no initial value and the lines below read it. The point
    // is 50 units right of and 50 above the box's pivot at (300, -200).
    ASSERT_TRUE(ui::ScreenPointToLocalPointInRectangle(rect, Screen(350, -150), local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);  // above the pivot, though the screen y is smaller
    const glm::vec2 back = ui::LocalPointToScreenPoint(rect, local);
    EXPECT_NEAR(back.x, Screen(350, -150).x, 1e-3f);
    EXPECT_NEAR(back.y, Screen(350, -150).y, 1e-3f);
    // The box is 400 wide around x = 300, so its right edge is at 500; the two points lie one unit
    // to either side of it.
    EXPECT_TRUE(ui::RectangleContainsScreenPoint(rect, Screen(499, -200)));
    EXPECT_FALSE(ui::RectangleContainsScreenPoint(rect, Screen(501, -200)));
    // Scaled to nothing (a pop-in at its start): no point maps into it.
    box->transform().localScale = glm::vec3(0.0f);
    // A zero scale cannot be inverted, so even the point exactly on the pivot has to be refused
    // rather than converted.
    EXPECT_FALSE(ui::ScreenPointToLocalPointInRectangle(rect, Screen(300, -200), local));
    EXPECT_FALSE(ui::RectangleContainsScreenPoint(rect, Screen(300, -200)));
}

// Without a canvas nothing ties the rectangle to the screen, so the conversion reports failure and
// local must not be read.
TEST_F(RectLayout, ElementOutsideAnyCanvasHasNoScreenPoint) {
    GameObject* loose = engine_.CreateGameObject("loose");
    auto* rect = loose->AddComponent<ui::RectTransform>();
    glm::vec2 local;
    EXPECT_FALSE(ui::ScreenPointToLocalPointInRectangle(*rect, {10, 10}, local));
    EXPECT_EQ(rect->canvas(), nullptr);
}

}  // namespace
}  // namespace uitest
