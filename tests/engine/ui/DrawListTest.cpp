// What the canvases hand to the renderer.
#include "UiFixture.h"

namespace uitest {
namespace {

// Checks the items that the UI system builds from the canvases: quads for images, triangles for
// radial fills and texts for labels. Build refreshes the list on demand, without a frame, so a
// test can change a component and see the effect at once. ItemsOf picks the items of one type and
// keeps their order, which is the drawing order. An item holds a rectangle and a transform, and
// OnScreen combines them so that expectations can be written in pixels, with +Y down and the
// screen centre at (960, 540).
class DrawList : public UiTest {
protected:
    // The reference is to the list held by the UI system, so use it before the next build.
    const engine::DrawList2D& Build() {
        ui_.BuildDrawList();
        return ui_.drawList();
    }
    template <class Item>
    std::vector<Item> ItemsOf() {
        // Holds copies, so a result stays valid when a later call rebuilds the list.
        std::vector<Item> found;
        // Looping over this chained call relies on Build returning a reference; a list returned by
        // value could be destroyed before the first pass.
        for (const auto& item : Build().items())
            if (const auto* typed = std::get_if<Item>(&item)) found.push_back(*typed);
        return found;
    }
    static engine::Rect OnScreen(const engine::Quad2D& q) {
        return engine::TransformBounds(q.transform, q.rect);
    }
};

TEST_F(DrawList, QuadsComeInDrawingOrderWithTheirScreenRectangles) {
    GameObject* panel = &MakeImage("panel", canvas_, {0, 0}, {800, 600})->gameObject();
    MakeImage("a", panel, {-100, 0}, {100, 100})->color = ui::palette::kOrange;
    MakeImage("b", panel, {100, 0}, {100, 100})->color = ui::palette::kTeal;
    GameObject* overlay = MakeCanvas("Overlay", 3);
    MakeImage("top", overlay, {0, 0}, {50, 50})->color = ui::palette::kRed;
    // Created last but drawn first, which shows that the sort order decides between canvases and
    // not the order of creation.
    MakeCanvas("Under", -2);
    MakeImage("bottom", engine_.Find("Under"), {0, 0}, {50, 50})->color = ui::palette::kGold;

    const auto quads = ItemsOf<engine::Quad2D>();
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0].color, ui::palette::kGold);  // lowest sort order first
    EXPECT_EQ(quads[1].color, glm::vec4(1.0f));     // panel, then its children
    EXPECT_EQ(quads[2].color, ui::palette::kOrange);
    EXPECT_EQ(quads[3].color, ui::palette::kTeal);
    EXPECT_EQ(quads[4].color, ui::palette::kRed);
    // Centred 100 left of the screen centre and 100 wide: 960 - 100 - 50 = 810, and 540 - 50 = 490
    // for the top.
    const engine::Rect a = OnScreen(quads[2]);
    EXPECT_NEAR(a.x, 810.0f, 1e-3f);
    EXPECT_NEAR(a.y, 490.0f, 1e-3f);
    EXPECT_NEAR(a.width, 100.0f, 1e-3f);
}

TEST_F(DrawList, TextureTopRowLandsOnTheTopEdge) {
    ui::Image* image = MakeImage("icon", canvas_, {0, 0}, {100, 100});
    image->SetSprite("@star");
    const auto quads = ItemsOf<engine::Quad2D>();
    ASSERT_EQ(quads.size(), 1u);
    const engine::Quad2D& q = quads[0];
    ASSERT_NE(q.image, nullptr);
    // The quad's (x, y) corner carries uv (left, top) and must be the screen's top-left.
    const glm::vec2 topLeft = engine::TransformPoint2D(q.transform, q.rect.min());
    EXPECT_NEAR(topLeft.x, 910.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 490.0f, 1e-3f);
    // The sprite's uv arrives unchanged, so the turn from canvas +Y up to screen +Y down must come
    // from the rectangle and transform, not from swapped uv.
    const auto sprite = image->sprite();
    EXPECT_EQ(q.uv, sprite->uv());
}

TEST_F(DrawList, OpacityGroupAlphasMultiplyDownTheTree) {
    GameObject* panel = MakeElement("panel", canvas_, {0, 0}, {800, 600});
    panel->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    GameObject* row = MakeElement("row", panel, {0, 0}, {800, 200});
    row->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    ui::Image* icon = MakeImage("icon", row, {0, 0}, {100, 100});
    icon->color.a = 0.8f;
    GameObject* badge = MakeElement("badge", row, {0, 0}, {50, 50});
    auto* own = badge->AddComponent<ui::CanvasGroup>();
    // Cuts the badge off from both groups above it, so its alpha stays 1 while the icon next to it
    // gets 0.5 x 0.5 x 0.8 = 0.2.
    own->ignoreParentGroups = true;
    badge->AddComponent<ui::Image>();

    auto quads = ItemsOf<engine::Quad2D>();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].color.a, 0.5f * 0.5f * 0.8f, 1e-6f);
    EXPECT_NEAR(quads[1].color.a, 1.0f, 1e-6f);  // starts afresh
    // The icon's product becomes 0 and its quad disappears. The badge under the same panel must
    // survive, so a transparent group cannot simply drop its whole subtree.
    panel->GetComponent<ui::CanvasGroup>()->alpha = 0.0f;
    quads = ItemsOf<engine::Quad2D>();
    ASSERT_EQ(quads.size(), 1u);  // fully transparent graphics are left out
    EXPECT_NEAR(quads[0].color.a, 1.0f, 1e-6f);
}

TEST_F(DrawList, InactiveAndDisabledGraphicsAreNotDrawn) {
    MakeImage("shown", canvas_, {0, 0}, {10, 10});
    // Two separate ways to hide a graphic: here the whole object is inactive, below just the image
    // component is disabled.
    MakeImage("hidden", canvas_, {0, 0}, {10, 10})->gameObject().SetActive(false);
    MakeImage("off", canvas_, {0, 0}, {10, 10})->SetEnabled(false);
    EXPECT_EQ(ItemsOf<engine::Quad2D>().size(), 1u);
    canvas_->SetActive(false);
    EXPECT_TRUE(Build().empty());
}

// One row of the fill table, with `what` as the label of the case. Origin 0 is the left or bottom
// edge and 1 the right or top edge, depending on the method.
struct FillCase {
    const char* what;
    ui::Image::FillMethod method;
    int origin;
    float amount;
    engine::Rect screen;  // of a 200 x 100 image centred on the screen
};

class HorizontalAndVerticalFill : public DrawList,
                                  public ::testing::WithParamInterface<FillCase> {};

TEST_P(HorizontalAndVerticalFill, KeepsThePartFromTheOrigin) {
    const FillCase c = GetParam();
    ui::Image* bar = MakeImage("bar", canvas_, {0, 0}, {200, 100});
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillAmount = c.amount;
    const auto quads = ItemsOf<engine::Quad2D>();
    ASSERT_EQ(quads.size(), 1u);
    const engine::Rect r = OnScreen(quads[0]);
    EXPECT_NEAR(r.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(r.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(r.width, c.screen.width, 1e-3f);
    EXPECT_NEAR(r.height, c.screen.height, 1e-3f);
    // The uv range shrinks by the same share as the rectangle, so the picture is cropped and not
    // squeezed: 50 of 200 pixels show 0.25 of its width.
    EXPECT_NEAR(quads[0].uv.z - quads[0].uv.x, c.screen.width / 200.0f, 1e-4f);
    EXPECT_NEAR(quads[0].uv.w - quads[0].uv.y, c.screen.height / 100.0f, 1e-4f);
}

using Method = ui::Image::FillMethod;
// The full image covers x 860 to 1060 and y 490 to 590. A quarter from the right starts at 1060 -
// 50 = 1010, and 0.4 from the bottom starts at 590 - 40 = 550.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorizontalAndVerticalFill,
    ::testing::Values(FillCase{"from the left", Method::Horizontal, 0, 0.25f, {860, 490, 50, 100}},
                      FillCase{
                          "from the right", Method::Horizontal, 1, 0.25f, {1010, 490, 50, 100}},
                      FillCase{"from the bottom", Method::Vertical, 0, 0.4f, {860, 550, 200, 40}},
                      FillCase{"from the top", Method::Vertical, 1, 0.4f, {860, 490, 200, 40}}),
    ByWhat());

TEST_F(DrawList, RadialFillCoversItsShareOfTheRectangle) {
    ui::Image* wheel = MakeImage("wheel", canvas_, {0, 0}, {200, 200});
    wheel->type = ui::Image::Type::Filled;
    wheel->fillMethod = Method::Radial360;
    // Sums the area of the triangles drawn for a fill amount. It sets `fillAmount` on the shared
    // image, so the last call's amount stays in force.
    auto area = [&](float amount) {
        wheel->fillAmount = amount;
        float total = 0.0f;
        for (const auto& tris : ItemsOf<engine::Triangles2D>())
            for (size_t i = 0; i + 2 < tris.vertices.size(); i += 3) {
                // Each three vertices form a triangle of their own. Positions are already screen
                // pixels, so no transform is applied.
                const glm::vec2 a = tris.vertices[i].position, b = tris.vertices[i + 1].position,
                                c = tris.vertices[i + 2].position;
                // Half the cross product of two edges is the area; the absolute value makes the
                // winding irrelevant.
                total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            }
        return total;
    };
    // The amounts are multiples of 1/8 for a reason: the fill is an angle, and in a square only
    // steps of 45 degrees from the middle of an edge are sure to cover equal areas. An amount such
    // as 0.1 would not cover 10% of the square.
    EXPECT_NEAR(area(0.25f), 10000.0f, 1.0f);  // a quarter of 200 x 200
    EXPECT_NEAR(area(0.5f), 20000.0f, 1.0f);
    EXPECT_NEAR(area(0.875f), 35000.0f, 1.0f);
    EXPECT_NEAR(area(0.0f), 0.0f, 1e-3f);
    // From the bottom, clockwise: a quarter covers the bottom-left quadrant.
    wheel->fillAmount = 0.25f;
    for (const auto& tris : ItemsOf<engine::Triangles2D>())
        for (const auto& v : tris.vertices) {
            // Left of the centre and, as y grows downwards, below it.
            EXPECT_LE(v.position.x, 960.0f + 1e-3f);
            EXPECT_GE(v.position.y, 540.0f - 1e-3f);
        }
}

TEST_F(DrawList, SlicedImageKeepsItsCorners) {
    ui::Image* panel = MakeImage("panel", canvas_, {0, 0}, {600, 300});
    panel->SetSprite("@rounded");  // 96 x 96 with 32-pixel borders
    panel->type = ui::Image::Type::Sliced;
    const auto quads = ItemsOf<engine::Quad2D>();
    // Three rows of three pieces, starting at the bottom left, so index 4 is the middle one.
    ASSERT_EQ(quads.size(), 9u);
    const engine::Rect corner = OnScreen(quads[0]);  // bottom-left
    EXPECT_NEAR(corner.width, 32.0f, 1e-3f);
    EXPECT_NEAR(corner.height, 32.0f, 1e-3f);
    // The panel's left edge is 960 - 300 = 660 and its bottom edge 540 + 150 = 690. The corner
    // touches both and keeps its 32 pixels whatever the panel's size.
    EXPECT_NEAR(corner.x, 660.0f, 1e-3f);
    EXPECT_NEAR(corner.y + corner.height, 690.0f, 1e-3f);
    const engine::Rect middle = OnScreen(quads[4]);
    EXPECT_NEAR(middle.width, 600.0f - 64.0f, 1e-3f);
    EXPECT_NEAR(middle.height, 300.0f - 64.0f, 1e-3f);
    // Smaller than its borders: the corners shrink together.
    panel->gameObject().GetComponent<ui::RectTransform>()->sizeDelta = {40, 40};
    // Two borders need 64 units but only 40 are there, so they scale by 40 / 64 = 0.625 and 32
    // becomes 20.
    EXPECT_NEAR(OnScreen(ItemsOf<engine::Quad2D>()[0]).width, 20.0f, 1e-3f);
}

TEST_F(DrawList, TextCarriesStyleAndClip) {
    GameObject* view = MakeElement("view", canvas_, {0, 0}, {400, 200});
    view->AddComponent<ui::Mask>();
    auto* label = MakeElement("label", view, {0, 0}, {300, 100})->AddComponent<ui::Text>();
    label->text = "拳力之城";
    label->fontSize = 48.0f;
    label->alignment = ui::Text::Alignment::LowerRight;
    label->outline = true;
    label->shadow = true;
    const auto texts = ItemsOf<engine::Text2D>();
    ASSERT_EQ(texts.size(), 1u);
    const engine::Text2D& t = texts[0];
    EXPECT_EQ(t.text, "拳力之城");
    EXPECT_EQ(t.style.size, 48.0f);
    // The single alignment value is split into a horizontal and a vertical part.
    EXPECT_EQ(t.style.horizontal, engine::HorizontalAlign::Right);
    EXPECT_EQ(t.style.vertical, engine::VerticalAlign::Bottom);
    EXPECT_GT(t.outline, 0.0f);
    EXPECT_GT(t.shadowOffset.y, 0.0f);  // down on screen
    ASSERT_TRUE(t.clip.has_value());
    // The clip is the 400-wide masked view, 960 - 200 = 760, not the label's own box, which starts
    // at 960 - 150 = 810.
    EXPECT_NEAR(t.clip->x, 760.0f, 1e-3f);
    EXPECT_NEAR(t.clip->width, 400.0f, 1e-3f);
    const glm::vec2 topLeft = engine::TransformPoint2D(t.transform, t.box.min());
    EXPECT_NEAR(topLeft.x, 810.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 490.0f, 1e-3f);
}

TEST_F(DrawList, ButtonTintFollowsItsState) {
    ui::Button* button = MakeButton("button", canvas_, {0, 0}, {200, 200});
    // `at` throws when nothing was drawn, so a missing button fails the test instead of reading
    // past the end.
    auto tintNow = [&] { return ItemsOf<engine::Quad2D>().at(0).color; };
    // The state follows the input handled in a frame, so each change is followed by a frame before
    // the colour is read.
    Frame();
    EXPECT_EQ(tintNow(), button->normalColor);
    Frame({Finger(1, Screen(0, 0), ui::TouchPhase::Began)});
    EXPECT_EQ(tintNow(), button->pressedColor);
    Frame({Finger(1, Screen(0, 0), ui::TouchPhase::Ended)});
    button->interactable = false;
    Frame();
    EXPECT_EQ(tintNow(), button->disabledColor);
}

TEST_F(DrawList, ReadyListenersSeeTheNewListEachFrame) {
    MakeImage("a", canvas_, {0, 0}, {10, 10});
    size_t seen = 0;
    // Keeps just the size, since the list belongs to the UI system. Build is never called here:
    // the frame itself has to make the list and announce it.
    ui_.drawListReady().Add([&](const engine::DrawList2D& list) { seen = list.size(); });
    Frame();
    EXPECT_EQ(seen, 1u);
}

}  // namespace
}  // namespace uitest
