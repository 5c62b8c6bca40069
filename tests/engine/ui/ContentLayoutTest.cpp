// The layouts shipped in content/ui load, draw, react, and keep the look's rules.
#include "UiFixture.h"

namespace uitest {
namespace {

namespace tools = ui::tools;

// Loads the layouts from the content folder into a real engine and checks them through the `tools`
// functions, which address elements by paths such as "DemoPanel/playBtn". The constructor sets the
// content root before a template is asked for. Show then places a layout under one shared canvas,
// and Frame writes the touches and steps the engine once, so a test sets its input first and reads
// the outcome afterwards. The later tests run the size check over whole layouts, and also over
// elements made too small on purpose.
class ContentLayout : public ::testing::Test {
protected:
    ContentLayout() : ui_(ui::Install(engine_)) {
        engine_.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        ui_.SetScreenSize({2340.0f, 1080.0f});  // a wide landscape phone
    }
    // Creates the shared canvas on the first call and reuses it afterwards. The result is null
    // when the layout's template does not load, which callers can assert on.
    GameObject* Show(const std::string& resource) {
        if (!canvas_) canvas_ = engine_.Instantiate(*engine_.resources().LoadTemplate("UI/Canvas"));
        GameObject* prefab = engine_.resources().LoadTemplate(resource);
        return prefab ? engine_.Instantiate(*prefab, canvas_, false) : nullptr;
    }
    void Frame(std::vector<ui::Touch> touches = {}) {
        // Has to be read before the move below, which takes the contents out of `touches`. A frame
        // without touches runs with touch support off.
        ui_.input().touchSupported = !touches.empty();
        ui_.input().touches = std::move(touches);
        engine_.RunFrame(kFrame);
    }
    // Must stay declared above `ui_`: members are initialised in declaration order, and `ui_`
    // binds to what Install returns for this engine.
    engine::Engine engine_;
    ui::UiSystem& ui_;
    GameObject* canvas_ = nullptr;
};

TEST_F(ContentLayout, CanvasLoadsWithItsEventSystemAndFitsTheHeight) {
    GameObject* prefab = engine_.resources().LoadTemplate("UI/Canvas");
    ASSERT_NE(prefab, nullptr);
    GameObject* canvas = engine_.Instantiate(*prefab);
    // No frame has run yet, so the canvas's own input module must become the current one as part
    // of instantiating it.
    EXPECT_EQ(engine_.Service<ui::EventSystem>()->currentInputModule(),
              canvas->transform().Find("EventSystem")->GetComponent<ui::InputModule>());
    // The scale is 720 / 1080 = 0.667, and 720 pixels divided by it give back the 1080 units of
    // height that the layouts are designed for.
    ui_.SetScreenSize({1280.0f, 720.0f});
    EXPECT_NEAR(canvas->GetComponent<ui::Canvas>()->scaleFactor(), 720.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(canvas->GetComponent<ui::RectTransform>()->rect().height, 1080.0f, 1e-3f);
}

TEST_F(ContentLayout, DemoPanelDrawsAndReactsToTapsByPath) {
    GameObject* panel = Show("UI/DemoPanel");
    ASSERT_NE(panel, nullptr);
    int plays = 0, closes = 0;
    // Both handlers hold references to locals of this test, while the engine outlives them, so
    // clicks may be raised only within this body.
    tools::FindByPath(engine_, "DemoPanel/playBtn")->GetComponent<ui::Button>()->onClick.Add([&] {
        ++plays;
    });
    tools::FindByPath(engine_, "DemoPanel/CloseBtn")->GetComponent<ui::Button>()->onClick.Add([&] {
        ++closes;
    });
    // The draw list is filled during a frame, so one has to run before its size is read.
    Frame();
    EXPECT_GT(ui_.drawList().size(), 30u);

    EXPECT_TRUE(tools::TapByPath(engine_, "DemoPanel/playBtn")
                    .reached);  // the label and icon let it through
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(tools::TapByPath(engine_, "DemoPanel/CloseBtn").reached);
    EXPECT_EQ(closes, 1);
    const nlohmann::json locked = tools::Describe(engine_, "DemoPanel/lockedItem");
    EXPECT_EQ(locked["interactable"], false);
    // An exact match works because the number is a float widened to double on both sides; a plain
    // double 0.7 would not be equal.
    EXPECT_EQ(tools::Describe(engine_, "DemoPanel/healthBar")["value"], 0.7f);
    EXPECT_EQ(tools::Describe(engine_, "DemoPanel/title")["text"], "Brawn City");
    // The long text overflows its area, which scrolls from the top.
    EXPECT_EQ(tools::Describe(engine_, "DemoPanel/rules")["value"], 1.0f);
    auto* rules = tools::FindByPath(engine_, "DemoPanel/rules")->GetComponent<ui::ScrollRect>();
    // There is something to scroll only while the content is taller than the view that shows it.
    EXPECT_GT(rules->content->rect().height,
              rules->gameObject().GetComponent<ui::RectTransform>()->rect().height);
}

// The variant changes the text but not the paths: the same title reads "Brawn City" in the test
// above, which sets no picker.
TEST_F(ContentLayout, DemoPanelInChinese) {
    ui_.SetTextVariantPicker(ui::PickVariantNamed("zh"));
    Show("UI/DemoPanel");
    EXPECT_EQ(tools::Describe(engine_, "DemoPanel/title")["text"], "拳力之城");
    EXPECT_EQ(tools::Describe(engine_, "DemoPanel/playBtn")["text"], "开始");
}

TEST_F(ContentLayout, HudSticksFollowTouchesAndKeys) {
    Show("UI/DemoHud");
    auto* move = tools::FindByPath(engine_, "DemoHud/MoveStick")->GetComponent<ui::Joystick>();
    auto* shoot = tools::FindByPath(engine_, "DemoHud/ShootStick")->GetComponent<ui::Joystick>();
    ASSERT_NE(move, nullptr);
    ASSERT_NE(shoot, nullptr);
    const glm::vec2 moveCentre = ui::RectangleCenterOnScreen(*move->background);
    const glm::vec2 shootCentre = ui::RectangleCenterOnScreen(*shoot->background);
    // Taken in screen pixels, the space of the touch positions, so the drags below are right at
    // any canvas scale.
    const float radius = move->background->screenRect().width * 0.5f;
    auto finger = [](int id, glm::vec2 at, ui::TouchPhase phase) {
        ui::Touch t;
        t.fingerId = id;
        t.position = at;
        t.phase = phase;
        return t;
    };
    Frame({finger(1, moveCentre, ui::TouchPhase::Began),
           finger(2, shootCentre, ui::TouchPhase::Began)});
    // Screen y grows downwards while the stick's y grows upwards, so minus one radius must read as
    // vertical +1. Half a radius to the right reads as 0.5.
    Frame({finger(1, moveCentre + glm::vec2(0, -radius), ui::TouchPhase::Moved),  // up on screen
           finger(2, shootCentre + glm::vec2(radius * 0.5f, 0), ui::TouchPhase::Moved)});
    EXPECT_NEAR(move->vertical(), 1.0f, 1e-3f);
    EXPECT_NEAR(shoot->horizontal(), 0.5f, 1e-3f);
    Frame({finger(1, moveCentre, ui::TouchPhase::Ended),
           finger(2, shootCentre, ui::TouchPhase::Ended)});
    EXPECT_FALSE(move->held());
    // Keys are tried after both fingers have lifted, because a held touch outranks them. A belongs
    // to the move stick and Down to the shoot stick, so a mix-up would show in either direction.
    ui_.input().key(ui::Key::A) = {true, true, false};
    ui_.input().key(ui::Key::Down) = {true, true, false};
    Frame();
    EXPECT_EQ(move->direction(), glm::vec2(-1.0f, 0.0f));
    EXPECT_EQ(shoot->direction(), glm::vec2(0.0f, -1.0f));
}

// The toolkit's own layouts keep the look's rules on a wide and on a narrow screen.
TEST_F(ContentLayout, ToolkitLayoutsKeepTouchTargetsAndTextSizes) {
    for (glm::vec2 screen : {glm::vec2(2340, 1080), glm::vec2(1024, 768)}) {
        ui_.SetScreenSize(screen);
        for (const char* resource : {"UI/DemoPanel", "UI/DemoHud"}) {
            GameObject* layout = Show(resource);
            ASSERT_NE(layout, nullptr) << resource;
            // No frame runs in this loop, so the layout is brought up to date by hand for the new
            // screen size before it is measured.
            ui_.RefreshLayout();
            // Comparing with an empty list, instead of asking whether it is empty, makes a failure
            // print the offending elements.
            EXPECT_EQ(tools::CheckTouchTargetsAndTextSizes(*layout), std::vector<std::string>{})
                << resource;
            // Removed at once because the canvas is shared and the next layout goes under it too.
            engine_.DestroyImmediate(layout);
        }
    }
}

TEST_F(ContentLayout, RuleCheckNamesWhatIsTooSmall) {
    GameObject* hud = Show("UI/DemoHud");
    hud->transform().Find("pauseBtn")->GetComponent<ui::RectTransform>()->sizeDelta = {100, 130};
    hud->transform().Find("timeText")->GetComponent<ui::Text>()->fontSize = 30.0f;
    const std::vector<std::string> problems = tools::CheckTouchTargetsAndTextSizes(*hud);
    ASSERT_EQ(problems.size(), 2u);
    // The problems come in a fixed order and start with the full path. Only the start of each
    // message is matched, so the wording after the number may change.
    EXPECT_NE(problems[0].find("Canvas/DemoHud/pauseBtn: button is 100"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("Canvas/DemoHud/timeText: text size 30"), std::string::npos)
        << problems[1];
}

// A button that waits to pop in (scale 0) has no size to judge yet; once it
// shows, its size counts again.
TEST_F(ContentLayout, RuleCheckWaitsForAControlToPopIn) {
    GameObject* hud = Show("UI/DemoHud");
    GameObject* pause = hud->transform().Find("pauseBtn");
    // The size is already too small here, so the empty result below can come only from the zero
    // scale.
    pause->GetComponent<ui::RectTransform>()->sizeDelta = {100, 130};
    pause->transform().localScale = glm::vec3(0.0f);
    EXPECT_EQ(tools::CheckTouchTargetsAndTextSizes(*hud), std::vector<std::string>{});
    pause->transform().localScale = glm::vec3(1.0f);
    EXPECT_EQ(tools::CheckTouchTargetsAndTextSizes(*hud).size(), 1u);
}

}  // namespace
}  // namespace uitest
