// What lies under a screen point, and in which order.
#include "UiFixture.h"

namespace uitest {
namespace {

// Checks the raycast by the names of what was hit, front to back, without any pointer events
// involved.
class Raycast : public UiTest {
protected:
    std::vector<std::string> NamesAt(glm::vec2 screen) {
        std::vector<std::string> names;
        for (const ui::RaycastResult& hit : engine_.Service<ui::EventSystem>()->RaycastAll(screen))
            names.push_back(hit.gameObject->name);
        return names;
    }
};

// Hits come in the reverse of the drawing order. Drawn are panel, first, its child label, then
// second, so second is in front even of the label inside its earlier sibling.
TEST_F(Raycast, ChildrenLieAboveParentsAndLaterSiblingsAboveEarlier) {
    GameObject* panel = &MakeImage("panel", canvas_, {0, 0}, {800, 600})->gameObject();
    GameObject* first = &MakeImage("first", panel, {0, 0}, {300, 300})->gameObject();
    MakeImage("second", panel, {100, 0}, {300, 300});
    MakeImage("label", first, {0, 0}, {100, 100});
    EXPECT_EQ(NamesAt(Screen(0, 0)),
              (std::vector<std::string>{"second", "label", "first", "panel"}));
    // Second starts at x = -50 and the label does too, so at -120 just first and the panel are
    // left.
    EXPECT_EQ(NamesAt(Screen(-120, 0)), (std::vector<std::string>{"first", "panel"}));
    EXPECT_TRUE(NamesAt(Screen(700, 0)).empty());
    // Set as last sibling: drawn, and hit, above the others.
    first->transform().SetAsLastSibling();
    EXPECT_EQ(NamesAt(Screen(0, 0)),
              (std::vector<std::string>{"label", "first", "second", "panel"}));
}

// A touch on an element's edge is inside it, and so is one on a mask's edge: on the seam of
// two touching buttons both are under the finger.
TEST_F(Raycast, EdgesOfElementsAndMasksCountAsInside) {
    MakeImage("left", canvas_, {-100, 0}, {200, 200});
    MakeImage("right", canvas_, {100, 0}, {200, 200});
    EXPECT_EQ(NamesAt(Screen(0, 0)), (std::vector<std::string>{"right", "left"}));
    // The right image spans 0 to 200 across and -100 to 100 up, so this point is exactly its
    // corner; half a unit further is outside.
    EXPECT_EQ(NamesAt(Screen(200, 100)), (std::vector<std::string>{"right"})) << "the corner";
    EXPECT_TRUE(NamesAt(Screen(200.5f, 100)).empty());

    // The mask spans -200 to 200 across and -350 to -250 up, and the list is larger on every side.
    // The view has no graphic and so does not appear among the hits itself.
    GameObject* view = MakeElement("view", canvas_, {0, -300}, {400, 100});
    view->AddComponent<ui::Mask>();
    MakeImage("list", view, {0, 0}, {600, 300});
    EXPECT_EQ(NamesAt(Screen(200, -350)), (std::vector<std::string>{"list"}));
    EXPECT_EQ(NamesAt(Screen(-200, -250)), (std::vector<std::string>{"list"}));
    EXPECT_TRUE(NamesAt(Screen(200.5f, -300)).empty()) << "the list outside its mask";
    EXPECT_TRUE(NamesAt(Screen(0, -350.5f)).empty());
}

// Sort order decides between canvases. The decoration has the highest order, but it takes no hits,
// so its image neither appears nor covers the ones below.
TEST_F(Raycast, HigherSortOrderCanvasIsHitFirst) {
    GameObject* overlay = MakeCanvas("Overlay", 5);
    MakeImage("popup", overlay, {0, 0}, {200, 200});
    MakeImage("button", canvas_, {0, 0}, {200, 200});
    GameObject* decoration = MakeCanvas("Decoration", 9, /*takesHits=*/false);
    MakeImage("sparkle", decoration, {0, 0}, {200, 200});
    EXPECT_EQ(NamesAt(Screen(0, 0)), (std::vector<std::string>{"popup", "button"}));
    // Changed while running: the next raycast must already use the new order.
    overlay->GetComponent<ui::Canvas>()->sortOrder = -1;
    EXPECT_EQ(NamesAt(Screen(0, 0)), (std::vector<std::string>{"button", "popup"}));
}

// Four ways to be out of the hit list: inactive object, disabled graphic, raycastTarget off, and
// no graphic. Being fully transparent is not one of them.
TEST_F(Raycast, SkipsInactiveDisabledAndNonTargetGraphics) {
    MakeImage("back", canvas_, {0, 0}, {400, 400});
    ui::Image* hidden = MakeImage("hidden", canvas_, {0, 0}, {100, 100});
    ui::Image* off = MakeImage("off", canvas_, {0, 0}, {100, 100});
    ui::Image* label = MakeImage("label", canvas_, {0, 0}, {100, 100});
    ui::Image* clear = MakeImage("clear", canvas_, {0, 0}, {100, 100});
    hidden->gameObject().SetActive(false);
    off->SetEnabled(false);
    label->raycastTarget = false;
    clear->color.a = 0.0f;                             // invisible hit areas still take touches
    MakeElement("bare", canvas_, {0, 0}, {100, 100});  // no graphic at all
    EXPECT_EQ(NamesAt(Screen(0, 0)), (std::vector<std::string>{"clear", "back"}));
}

// The bar reaches 20 up from its centre, so 150 misses it. Turned by 90 degrees it reaches 200 up,
// and the same point hits.
TEST_F(Raycast, FollowsRotationAndScale) {
    ui::Image* bar = MakeImage("bar", canvas_, {0, 0}, {400, 40});
    EXPECT_TRUE(NamesAt(Screen(0, 150)).empty());
    bar->gameObject().transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(NamesAt(Screen(0, 150)), (std::vector<std::string>{"bar"}));
    // Scaled to nothing, the bar has no area left, so even its centre must give no hit.
    bar->gameObject().transform().localScale = glm::vec3(0.0f);
    EXPECT_TRUE(NamesAt(Screen(0, 0)).empty());
}

// The row spans 50 to 150 up and the view ends at 100. At 90 both are hit; at 130 the finger is on
// the row, but the mask cuts it off.
TEST_F(Raycast, MaskClipsHitsOfItsDescendants) {
    GameObject* view = &MakeImage("view", canvas_, {0, 0}, {200, 200})->gameObject();
    view->AddComponent<ui::Mask>();
    MakeImage("row", view, {0, 100}, {200, 100});  // half of it sticks out above the view
    EXPECT_EQ(NamesAt(Screen(0, 90)), (std::vector<std::string>{"row", "view"}));
    EXPECT_TRUE(NamesAt(Screen(0, 130)).empty());  // on the row, but outside the view
}

struct GroupCase {
    const char* what;
    // Settings of the outer group on the panel and of the inner one on the row. The inner group's
    // interactable flag is left at its default.
    bool parentBlocks, parentInteractable, childIgnoresParent, childBlocks;
    bool buttonHit;           // the button is hit
    bool buttonInteractable;  // and would react
};

// Whether a button is hit and whether it would react are separate results, so each case states
// both.
class OpacityGroups : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(OpacityGroups, DecideHitsAndInteraction) {
    const GroupCase c = GetParam();
    GameObject* panel = MakeElement("panel", canvas_, {0, 0}, {600, 600});
    auto* outer = panel->AddComponent<ui::CanvasGroup>();
    outer->blocksRaycasts = c.parentBlocks;
    outer->interactable = c.parentInteractable;
    GameObject* row = MakeElement("row", panel, {0, 0}, {600, 200});
    auto* inner = row->AddComponent<ui::CanvasGroup>();
    inner->ignoreParentGroups = c.childIgnoresParent;
    inner->blocksRaycasts = c.childBlocks;
    ui::Button* button = MakeButton("button", row, {0, 0}, {200, 100});

    const auto hits = engine_.Service<ui::EventSystem>()->RaycastAll(Screen(0, 0));
    // The test for an empty list comes first because front() must not be called on one, and some
    // cases expect no hit.
    EXPECT_EQ(!hits.empty() && hits.front().gameObject == &button->gameObject(), c.buttonHit);
    EXPECT_EQ(button->IsInteractable(), c.buttonInteractable);
}

// A group that blocks no raycasts lets the touch through but leaves the button interactable; a
// group that is not interactable still lets the button take the hit. A child that ignores its
// parents undoes both at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpacityGroups,
    ::testing::Values(GroupCase{"open", true, true, false, true, true, true},
                      GroupCase{"parent blocks no raycasts", false, true, false, true, false, true},
                      GroupCase{"parent not interactable", true, false, false, true, true, false},
                      GroupCase{"child ignores a closed parent", false, false, true, true, true,
                                true},
                      GroupCase{"child blocks no raycasts", true, true, false, false, false, true}),
    ByWhat());

}  // namespace
}  // namespace uitest
