// Finding, describing, dumping and tapping elements by path.
#include "UiFixture.h"

namespace uitest {
namespace {

// Has no behaviour of its own; it gives the panel a class name that differs from its object name,
// so paths can be tried with either.
struct SignPanel : engine::Component {
    ENGINE_COMPONENT(SignPanel)
};

class Tools : public UiTest {
protected:
    Tools() {
        // Canvas/SignRoot (a SignPanel) with days day1..day3, each with child1..child4.
        panel_ = MakeElement("SignRoot", canvas_, {0, 0}, {1200, 800});
        panel_->AddComponent<SignPanel>();
        for (int day = 1; day <= 3; ++day) {
            GameObject* d = MakeElement("day" + std::to_string(day), panel_,
                                        {-400.0f + 400.0f * (day - 1), 0}, {300, 300});
            for (int child = 1; child <= 4; ++child)
                MakeElement("child" + std::to_string(child), d, {0, 100.0f - 60.0f * child},
                            {200, 50});
        }
        close_ = MakeButton("CloseBtn", panel_, {550, 350}, {120, 120}, &closes_);
        auto* label = MakeElement("label", &close_->gameObject(), {0, 0}, {100, 50})
                          ->AddComponent<ui::Text>();
        label->text = "X";
        // The label lies over the middle of the button, where a tap lands. Left as a target it
        // could take the hit, and the tap test expects the button's own path.
        label->raycastTarget = false;
    }
    GameObject* panel_;
    ui::Button* close_;
    // The button made above gets this counter's address, so the tests can tell a real click from a
    // tap that merely arrived.
    int closes_ = 0;
};

// The first part of a path may be a component class or an object name, and a later part may skip
// levels: "SignPanel/child4" passes over the day and finds the one in day1, while naming day3
// narrows it down. A part that matches nothing gives null.
TEST_F(Tools, PathsStartAtAClassOrNameAndNarrowDown) {
    namespace tools = ui::tools;
    EXPECT_EQ(tools::FindByPath(engine_, "SignPanel/CloseBtn"),
              &close_->gameObject());  // by class name
    EXPECT_EQ(tools::FindByPath(engine_, "SignRoot/CloseBtn"),
              &close_->gameObject());  // by object name
    EXPECT_EQ(tools::FindByPath(engine_, "SignPanel/child4")->transform().parent()->name,
              "day1");  // first match
    GameObject* deep = tools::FindByPath(engine_, "SignPanel/day3/child4");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->transform().parent()->name, "day3");
    EXPECT_EQ(tools::FindByPath(engine_, "Canvas/SignRoot/day2/child1"),
              panel_->transform().Find("day2/child1"));
    EXPECT_EQ(tools::FindByPath(engine_, "SignPanel/day4"), nullptr);
    EXPECT_EQ(tools::FindByPath(engine_, "ShopPanel/CloseBtn"), nullptr);
    EXPECT_EQ(tools::PathOf(*deep), "Canvas/SignRoot/day3/child4");
}

TEST_F(Tools, DescribeReportsActiveTextInteractableAndValue) {
    namespace tools = ui::tools;
    nlohmann::json close = tools::Describe(engine_, "SignPanel/CloseBtn");
    EXPECT_EQ(close["found"], true);
    EXPECT_EQ(close["active"], true);
    EXPECT_EQ(close["text"], "X");  // the label below it
    EXPECT_EQ(close["interactable"], true);
    // The button's centre is at screen (960 + 550, 540 - 350) = (1510, 190); half of 120 off each
    // gives (1450, 130).
    EXPECT_EQ(close["rect"], nlohmann::json::array({1450.0, 130.0, 120.0, 120.0}));
    close_->interactable = false;
    EXPECT_EQ(tools::Describe(engine_, "SignPanel/CloseBtn")["interactable"], false);
    // Only the panel is switched off, so the button's false shows that active takes the parents
    // into account.
    panel_->SetActive(false);
    EXPECT_EQ(tools::Describe(engine_, "SignPanel/CloseBtn")["active"], false);
    EXPECT_EQ(tools::Describe(engine_, "SignPanel/nothing")["found"], false);

    panel_->SetActive(true);
    auto* slider =
        MakeImage("bar", panel_, {0, -350}, {400, 40})->gameObject().AddComponent<ui::Slider>();
    // Raised before the value is set, so that 40 does not exceed the maximum.
    slider->maxValue = 100.0f;
    slider->SetValue(40.0f);
    EXPECT_EQ(tools::Describe(engine_, "SignPanel/bar")["value"], 40.0f);
    // An element without a value still has the key, holding null rather than 0.
    EXPECT_TRUE(tools::Describe(engine_, "SignPanel/day1")["value"].is_null());
}

TEST_F(Tools, DumpListsEveryElementWithPathsThatFindThem) {
    // Switched off to show that inactive elements stay in the dump and can still be found by path.
    panel_->transform().Find("day2")->SetActive(false);
    const nlohmann::json dump = ui::tools::DumpTree(engine_);
    EXPECT_EQ(dump["screen"], nlohmann::json::array({1920.0, 1080.0}));
    ASSERT_EQ(dump["canvases"].size(), 1u);
    const nlohmann::json& elements = dump["canvases"][0]["elements"];
    // The checks inside the loop run only if their element turns up, so these flags catch one that
    // is absent.
    bool sawInactiveDay = false, sawClose = false;
    for (const auto& element : elements) {
        const std::string path = element["path"];
        EXPECT_NE(ui::tools::FindByPath(engine_, path), nullptr) << path;
        // child3 itself was never switched off; it reports false because of its parent.
        if (path == "Canvas/SignRoot/day2/child3") sawInactiveDay = element["active"] == false;
        if (path == "Canvas/SignRoot/CloseBtn") {
            sawClose = true;
            EXPECT_EQ(element["rect"], nlohmann::json::array({1450.0, 130.0, 120.0, 120.0}));
            EXPECT_TRUE(element["text"].is_null());  // the dump shows each element's own text only
        }
    }
    EXPECT_TRUE(sawInactiveDay);
    EXPECT_TRUE(sawClose);
    EXPECT_EQ(elements.size(),
              2u + 1u + 3u * 5u + 2u);  // canvas, event system, panel, days, close + label
}

// The click counter is read after each tap, since reaching the button and clicking it are separate
// results: a disabled button is reached but leaves the counter at 1.
TEST_F(Tools, TapGoesThroughTheRealEventPath) {
    namespace tools = ui::tools;
    ui::tools::TapResult tap = tools::TapByPath(engine_, "SignPanel/CloseBtn");
    EXPECT_TRUE(tap.found);
    EXPECT_TRUE(tap.reached);
    EXPECT_EQ(tap.hit, "Canvas/SignRoot/CloseBtn");
    EXPECT_EQ(closes_, 1);

    close_->interactable = false;  // disabled: found and reached, but no click
    EXPECT_TRUE(tools::TapByPath(engine_, "SignPanel/CloseBtn").reached);
    EXPECT_EQ(closes_, 1);
    close_->interactable = true;

    // Covers the whole screen and is added to the canvas after the panel, so it takes the hit. The
    // result names what was hit instead, which tells a blocked tap from a wrong path.
    ui::Image* cover =
        MakeImage("cover", canvas_, {0, 0}, {1920, 1080});  // a dialog's shade on top
    tap = tools::TapByPath(engine_, "SignPanel/CloseBtn");
    EXPECT_FALSE(tap.reached);
    EXPECT_EQ(tap.hit, "Canvas/cover");
    EXPECT_EQ(closes_, 1);
    // Removed first, so that the next tap can fail only because of the inactive panel.
    cover->gameObject().SetActive(false);

    panel_->SetActive(false);
    tap = tools::TapByPath(engine_, "SignPanel/CloseBtn");
    // Lookup includes inactive objects, so the button is found though no pointer event can reach
    // it; a wrong path is not even found.
    EXPECT_TRUE(tap.found);
    EXPECT_FALSE(tap.reached);
    EXPECT_FALSE(tools::TapByPath(engine_, "SignPanel/Nope").found);
    EXPECT_EQ(closes_, 1);
}

}  // namespace
}  // namespace uitest
