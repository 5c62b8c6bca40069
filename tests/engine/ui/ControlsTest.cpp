// Sliders and scroll areas.
#include "UiFixture.h"

namespace uitest {
namespace {

using ui::TouchPhase;

// Builds sliders and scroll areas from plain elements, drives them by code, finger and wheel, and
// reads back values and screen rectangles. Positions are canvas units from the screen centre with
// +Y up, while screen rectangles are pixels with +Y down and the centre at (960, 540). The slider
// tests call MakeSlider themselves; the scrolling tests get a fresh view, content and button from
// their fixture's constructor. Scrolling is mostly checked through the content's top edge, which
// is at 390 when scrolled to the top and gets smaller as the content moves up.
class Controls : public UiTest {
protected:
    /// A 400 x 40 slider centred on the screen with a stretched fill area and fill.
    ui::Slider* MakeSlider() {
        ui::Slider* slider = MakeImage("slider", canvas_, {0, 0}, {400, 40})
                                 ->gameObject()
                                 .AddComponent<ui::Slider>();
        // A zero size with anchors from 0 to 1 makes the area exactly as large as the slider, so
        // the fill's full length is 400.
        GameObject* area = MakeElement("fillArea", &slider->gameObject(), {0, 0}, {0, 0});
        auto* areaRect = area->GetComponent<ui::RectTransform>();
        areaRect->anchorMin = {0, 0};
        areaRect->anchorMax = {1, 1};
        GameObject* fill = &MakeImage("fill", area, {0, 0}, {0, 0})->gameObject();
        slider->fillRect = fill->GetComponent<ui::RectTransform>();
        slider->fillRect->anchorMin = {0, 0};
        slider->fillRect->anchorMax = {1, 1};
        return slider;
    }
};

TEST_F(Controls, SliderValueMovesTheFillAndClamps) {
    ui::Slider* slider = MakeSlider();
    slider->minValue = 0.0f;
    slider->maxValue = 200.0f;
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
    // 50 of 0..200 is 0.25. The fill starts at the slider's left edge, 960 - 200 = 760, and is
    // 0.25 x 400 = 100 wide.
    slider->SetValue(50.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    const engine::Rect fill = slider->fillRect->screenRect();
    EXPECT_NEAR(fill.x, 760.0f, 1e-3f);
    EXPECT_NEAR(fill.width, 100.0f, 1e-3f);
    // Clamped to the maximum before listeners hear of it: they get 200, not 500.
    slider->SetValue(500.0f);
    EXPECT_FLOAT_EQ(slider->value(), 200.0f);
    slider->SetValue(200.0f);  // no change, no event
    slider->SetValueWithoutNotify(10.0f);
    EXPECT_EQ(changes, (std::vector<float>{50.0f, 200.0f}));
    slider->wholeNumbers = true;
    // Rounds to the nearest whole number; cutting off the fraction would give 12. The event list
    // was compared before this call, so this change is not in it.
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->value(), 13.0f);
}

TEST_F(Controls, InteractableSliderFollowsTheFingerOthersDoNot) {
    ui::Slider* slider = MakeSlider();
    // The slider runs from -200 to 200, so x = 100 gives (100 + 200) / 400 = 0.75. The press alone
    // sets the value, without a move.
    Frame({Finger(1, Screen(100, 0), TouchPhase::Began)});  // three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // The finger is now 100 units outside the slider, yet still drives it because the press began
    // there.
    Frame({Finger(1, Screen(-300, 0), TouchPhase::Moved)});  // beyond the left end
    EXPECT_NEAR(slider->value(), 0.0f, 1e-4f);
    Frame({Finger(1, Screen(-300, 0), TouchPhase::Ended)});
    slider->interactable = false;  // a health bar
    // The same press gave 0.75 above. Now the value must stay at the 0 left by the drag.
    Frame({Finger(1, Screen(100, 0), TouchPhase::Began)});
    Frame({Finger(1, Screen(100, 0), TouchPhase::Ended)});
    EXPECT_NEAR(slider->value(), 0.0f, 1e-4f);
}

class Scrolling : public UiTest {
protected:
    /// A 400 x 300 viewport with a 1200-unit content anchored at its top.
    Scrolling() {
        GameObject* view = &MakeImage("view", canvas_, {0, 0}, {400, 300})->gameObject();
        view->AddComponent<ui::Mask>();
        scroll_ = view->AddComponent<ui::ScrollRect>();
        GameObject* content = MakeElement("content", view, {0, 0}, {0, 1200});
        auto* rect = content->GetComponent<ui::RectTransform>();
        // The content spans the view's width and hangs from its top edge. With the pivot on top as
        // well, position 0 puts its top at 540 - 150 = 390 on screen.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1.0f};
        // Must be set before AddItem, which finds the parent of the new button through it.
        scroll_->content = rect;
        // 150 below the content's top is the middle of the 300-unit view, so a touch at Screen(0,
        // 0) lands on this button while scrolled to the top.
        AddItem("item", {0, -150}, &clicks_);
    }
    /// A button in the content, placed from the content's top edge.
    void AddItem(const std::string& name, glm::vec2 pos, int* clicks) {
        ui::Button* item =
            MakeButton(name, &scroll_->content->gameObject(), pos, {300, 100}, clicks);
        auto* rect = item->gameObject().GetComponent<ui::RectTransform>();
        // Moves the button's reference point to the content's top centre, which is what makes
        // `pos` count from there.
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    }
    float ContentTop() const { return scroll_->content->screenRect().y; }

    ui::ScrollRect* scroll_;
    int clicks_ = 0;
};

TEST_F(Scrolling, NormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll_->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentTop(), 390.0f - 900.0f, 1e-3f);  // moved up by content - view
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentTop(), 390.0f - 450.0f, 1e-3f);
    scroll_->SetVerticalNormalizedPosition(7.0f);  // clamped
    EXPECT_NEAR(ContentTop(), 390.0f, 1e-3f);
}

TEST_F(Scrolling, DraggingScrollsWithinTheBoundsAndCancelsTheItemsClick) {
    // The press lands on the button, not on bare content, so the drag has to reach the scroll area
    // from a child that takes clicks itself.
    Frame({Finger(1, Screen(0, 0), TouchPhase::Began)});  // on the item
    Frame({Finger(1, Screen(0, 100), TouchPhase::Moved)});
    Frame({Finger(1, Screen(0, 300), TouchPhase::Moved)});  // finger up 300 px: content follows up
    EXPECT_TRUE(scroll_->isDragging());
    EXPECT_NEAR(ContentTop(), 390.0f - 300.0f, 1e-3f);  // tracks the finger from where it pressed
    // Far more than the 900 units available, so the content stops at its end instead of following.
    Frame({Finger(1, Screen(0, 5000), TouchPhase::Moved)});
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.0f, 1e-5f);  // stops at the bottom
    Frame({Finger(1, Screen(0, 5000), TouchPhase::Ended)});
    EXPECT_FALSE(scroll_->isDragging());
    EXPECT_EQ(clicks_, 0);
    // A short tap still clicks the item (scrolled back to the top first).
    scroll_->SetVerticalNormalizedPosition(1.0f);
    // The button is under the screen centre again only because of the scroll back to the top.
    TapAt(Screen(0, 0));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(Scrolling, WheelUpShowsWhatLiesAbove) {
    // Starting halfway leaves room to move either way, so the clamp at the ends does not hide the
    // wheel step.
    scroll_->SetVerticalNormalizedPosition(0.5f);
    ui_.input().mousePresent = true;
    ui_.input().mousePosition = Screen(0, 0);
    ui_.input().mouseScrollDelta = {0.0f, 1.0f};
    Frame();
    EXPECT_NEAR(ContentTop(), 390.0f - 450.0f + scroll_->scrollSensitivity, 1e-3f);
}

TEST_F(Scrolling, ContentHiddenOutsideTheViewTakesNoTap) {
    scroll_->SetVerticalNormalizedPosition(1.0f);
    int lowClicks = 0;
    AddItem("low", {0, -900}, &lowClicks);  // below the view
    // With its top at 390, a point 900 further down is at y = 1290, which is Screen(0, -750). It
    // is inside the content but below the view's bottom edge at 690, so being outside the view is
    // what must stop the tap.
    ASSERT_TRUE(ui::RectangleContainsScreenPoint(*scroll_->content, Screen(0, -750)));
    TapAt(ui::RectangleCenterOnScreen(
        *engine_.Find("Canvas/view/content/low")->GetComponent<ui::RectTransform>()));
    EXPECT_EQ(lowClicks, 0);
}

TEST_F(Scrolling, ContentFitsALongText) {
    auto* content = &scroll_->content->gameObject();
    auto* text = content->AddComponent<ui::Text>();
    text->fontSize = 40.0f;
    // The text breaks at the space and nowhere else, which gives two lines, and the fitter
    // replaces the content's height of 1200 with theirs.
    text->text = std::string(60, 'x') + " " + std::string(60, 'y');  // two long words
    content->AddComponent<ui::ContentSizeFitter>();
    // Applies the fitter without running a frame.
    ui_.RefreshLayout();
    const float lineHeight = ui::ApproximateTextMeasurer().Measure("x", 40.0f).y;
    EXPECT_NEAR(scroll_->content->rect().height, 2.0f * lineHeight, 1e-3f);
}

}  // namespace
}  // namespace uitest
