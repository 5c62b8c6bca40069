// Layout files: building templates, binding fields by name, and failing loudly.
#include <filesystem>
#include <fstream>

#include "UiFixture.h"

namespace uitest {
namespace {

using engine::Ref;

// A panel as game code would write one: its fields bind to elements by name.
struct SamplePanel : engine::Component {
    ENGINE_COMPONENT(SamplePanel)
    Ref<ui::Text> coins;
    // The key and the element share the name "playBtn" in the sample layout, but they are separate
    // things: the key picks this field, and the value picks the element whose Button it refers to.
    Ref<ui::Button> playBtn;
    // The odd spelling is part of the binding: VisitFields reports this exact string, and the
    // layout's "formTransForm" key has to match it. The value "Form" then names the element whose
    // RectTransform is bound.
    Ref<ui::RectTransform> formTransForm;
    // A reference to the object itself, so the named element needs no particular component, unlike
    // the Ref<ui::Button> fields.
    Ref<GameObject> star;
    // Filled from a JSON array of element names, in the order of that array. A bare string is
    // refused, as the "not a list" case below shows.
    std::vector<Ref<ui::Button>> buttons;
    // The defaults here and below differ from the values in kSampleLayout (false against true, 1.0
    // against 0.5, 0 against 3), so a field the loader skipped would show up in the checks.
    bool OpenButtnAnime = false;
    float fadeTime = 1.0f;
    int level = 0;
    glm::vec4 tint{1.0f};
    std::vector<std::string> names;
    std::string title;
    // Each string is the key a layout must use for that field, and it is also the name that
    // appears in error messages. A key that is not listed here makes the layout fail: "coin"
    // instead of "coins" gives "SamplePanel has no field 'coin'".
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("coins", coins);
        v.Field("playBtn", playBtn);
        v.Field("formTransForm", formTransForm);
        v.Field("star", star);
        v.Field("buttons", buttons);
        v.Field("OpenButtnAnime", OpenButtnAnime);
        v.Field("fadeTime", fadeTime);
        v.Field("level", level);
        v.Field("tint", tint);
        v.Field("names", names);
        v.Field("title", title);
    }
};

// One layout that covers the kinds of value a field can take. "star" exists under both day1 and
// day3, so the panel has to give the path "day3/star"; the bare name would be ambiguous. "coins"
// and "title" carry two variants each, and which one shows depends on the text variant picker at
// build time.
constexpr const char* kSampleLayout = R"({
  // comments are allowed
  "name": "SamplePanel",
  "rect": {"anchor": "stretch"},
  "components": [
    {"class": "SamplePanel", "coins": "coins", "playBtn": "playBtn", "formTransForm": "Form",
     "star": "day3/star", "buttons": ["playBtn", "shopBtn"], "OpenButtnAnime": true, "fadeTime": 0.5,
     "level": 3, "tint": "#FF8A0080", "names": ["a", "b"], "title": {"en": "Shop", "zh": "商店"}},
    {"class": "CanvasGroup", "alpha": 0.25}
  ],
  "children": [
    {"name": "Form", "rect": {"anchor": "stretch", "offsetMin": [40, 0], "offsetMax": [-40, 0]},
     "components": [{"class": "Image", "sprite": "@rounded", "type": "sliced", "color": "navy"}],
     "children": [
       {"name": "coins", "rect": {"anchor": "topLeft", "pos": [20, -20], "size": [300, 60]},
        "components": [{"class": "Text", "text": {"en": "Coins", "zh": "金币"}, "fontSize": 40,
                        "alignment": "middleLeft", "outline": true}]},
       {"name": "playBtn", "tag": "Play", "rect": {"pos": [0, -200], "size": [360, 140]},
        "components": [{"class": "Image", "color": "orange"}, {"class": "Button"}]},
       {"name": "shopBtn", "active": false, "rect": {"anchor": "bottomRight", "pos": [-20, 20]},
        "components": [{"class": "Image"}, {"class": "Button", "interactable": false}]},
       {"name": "day1", "children": [{"name": "star", "components": [{"class": "Image", "sprite": "@star"}]}]},
       {"name": "day3", "children": [{"name": "star", "components": [{"class": "Image", "sprite": "@star"}]}]}
     ]}
  ]
})";

// Shares its name with ui::LayoutLoader, so tests built on this fixture must write the ui:: prefix
// when they mean the loader class itself.
class LayoutLoader : public UiTest {
protected:
    // A layout can name a component class just when the factory knows it; otherwise the build ends
    // in "unknown component class". GoogleTest constructs a new fixture for each test, so this
    // registers the same name again and again within one process.
    LayoutLoader() {
        ui::ComponentFactory::Register("SamplePanel",
                                       [] { return std::make_shared<SamplePanel>(); });
    }
    // Builds from text in memory. The file name serves as the label that error messages start
    // with, so tests can pass names such as "ui/Broken.json" without writing a file.
    ui::LayoutResult Build(const std::string& text, const std::string& file = "ui/Sample.json") {
        return ui_.layouts().Build(file, text);
    }
};

// Checks one build from three sides: references point at the right elements, plain values are
// converted, and the elements carry the rects, tags and flags of the JSON.
TEST_F(LayoutLoader, BuildsTheTreeAndBindsFieldsByName) {
    const ui::LayoutResult built = Build(kSampleLayout);
    ASSERT_TRUE(built.ok()) << built.error;
    GameObject* root = built.root;
    EXPECT_FALSE(root->inWorld());  // a template
    const auto* panel = root->GetComponent<SamplePanel>();
    ASSERT_NE(panel, nullptr);
    GameObject* form = root->transform().Find("Form");
    // Comparing addresses, not contents, proves that the reference leads to the component on this
    // very element and not to an equal one elsewhere.
    EXPECT_EQ(panel->formTransForm.get(), form->GetComponent<ui::RectTransform>());
    EXPECT_EQ(panel->coins.get(), form->transform().Find("coins")->GetComponent<ui::Text>());
    // No picker is installed here, so the first variant by name is shown: "en" sorts before "zh".
    EXPECT_EQ(panel->coins->text, "Coins");
    EXPECT_EQ(panel->coins->alignment, ui::Text::Alignment::MiddleLeft);
    // The path picks the star under day3. day1 has a child of the same name, which is why the
    // layout does not just say "star".
    EXPECT_EQ(panel->star.get(), form->transform().Find("day3/star"));
    ASSERT_EQ(panel->buttons.size(), 2u);
    // shopBtn is inactive in the layout, yet the list still binds to it: being switched off does
    // not hide an element from the lookup by name.
    EXPECT_EQ(panel->buttons[1].get(),
              form->transform().Find("shopBtn")->GetComponent<ui::Button>());
    EXPECT_TRUE(panel->OpenButtnAnime);
    EXPECT_FLOAT_EQ(panel->fadeTime, 0.5f);
    EXPECT_EQ(panel->level, 3);
    // The last two digits of "#FF8A0080" are the alpha: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(panel->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(panel->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(panel->title, "Shop");
    EXPECT_FLOAT_EQ(root->GetComponent<ui::CanvasGroup>()->alpha, 0.25f);

    auto* formRect = form->GetComponent<ui::RectTransform>();
    // With stretch anchors the offsets are the distances from the parent's edges: 40 in from the
    // left, and -40, so 40 in from the right.
    EXPECT_EQ(formRect->offsetMin(), glm::vec2(40.0f, 0.0f));
    EXPECT_EQ(formRect->offsetMax(), glm::vec2(-40.0f, 0.0f));
    const auto* formImage = form->GetComponent<ui::Image>();
    EXPECT_EQ(formImage->type, ui::Image::Type::Sliced);
    // Colours can be given by palette name as well as in hex; "navy" has to resolve to the same
    // constant that code uses.
    EXPECT_EQ(formImage->color, ui::palette::kNavy);
    GameObject* play = form->transform().Find("playBtn");
    EXPECT_EQ(play->tag(), "Play");
    EXPECT_EQ(play->GetComponent<ui::RectTransform>()->sizeDelta, glm::vec2(360.0f, 140.0f));
    // Two separate switches: "active" belongs to the element, "interactable" to its Button
    // component. Both are false in the layout, and both must arrive.
    EXPECT_FALSE(form->transform().Find("shopBtn")->activeSelf());
    EXPECT_FALSE(form->transform().Find("shopBtn")->GetComponent<ui::Button>()->interactable);
}

// A template holds references between its own elements. An instance must hold references between
// the copies, or a listener added to the instance's button would end up on the template's.
TEST_F(LayoutLoader, InstancesPointIntoThemselvesAndLayOutUnderTheCanvas) {
    const ui::LayoutResult built = Build(kSampleLayout);
    ASSERT_TRUE(built.ok()) << built.error;
    GameObject* panel = engine_.Instantiate(*built.root, canvas_, false);
    auto* sample = panel->GetComponent<SamplePanel>();
    // Looks the button up by path inside the instance and compares addresses. A reference still
    // aimed at the template would give a different object.
    EXPECT_EQ(&sample->playBtn->gameObject(), panel->transform().Find("Form/playBtn"));
    EXPECT_EQ(&sample->buttons[0]->gameObject(), panel->transform().Find("Form/playBtn"));
    // The form is inset by 40 on both sides of the 1920-wide canvas.
    const engine::Rect form = sample->formTransForm->screenRect();
    EXPECT_NEAR(form.x, 40.0f, 1e-3f);
    // 1920 minus 40 on the left and 40 on the right leaves 1840.
    EXPECT_NEAR(form.width, 1840.0f, 1e-3f);
    const engine::Rect coins =
        sample->coins->gameObject().GetComponent<ui::RectTransform>()->screenRect();
    // The text is anchored to the Form's top left, so the Form's inset and its own position add
    // up: 40 + 20 = 60.
    EXPECT_NEAR(coins.x, 60.0f, 1e-3f);
    // The layout says -20 because positions count upwards from the anchor, while the screen rect
    // counts downwards from the top edge, hence +20.
    EXPECT_NEAR(coins.y, 20.0f, 1e-3f);
    int clicks = 0;
    sample->playBtn->onClick.Add([&] { ++clicks; });
    // Taps the centre of the button's laid-out rect, so the click arrives only if layout, raycast
    // and the instance's own reference agree.
    TapAt(ui::RectangleCenterOnScreen(
        *sample->playBtn->gameObject().GetComponent<ui::RectTransform>()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutLoader, TextsInVariantsShowTheOneThePickerChooses) {
    // The picker must be in place before Build, since the text is chosen while the layout is
    // built. Changing a text afterwards takes a call to ApplyVariants, as at the end of this test.
    ui_.SetTextVariantPicker(ui::PickVariantNamed("zh"));
    const ui::LayoutResult built = Build(kSampleLayout);
    ASSERT_TRUE(built.ok()) << built.error;
    auto* panel = built.root->GetComponent<SamplePanel>();
    EXPECT_EQ(panel->title, "商店");
    EXPECT_EQ(panel->coins->text, "金币");
    // All variants stay with the Text after one was picked. That is what makes a later change of
    // language possible without building the layout again.
    EXPECT_EQ(panel->coins->Variant("en"), "Coins");
    // Asking for a variant that is not there gives an empty string, not an error.
    EXPECT_EQ(panel->coins->Variant("fr"), "");
    panel->coins->ApplyVariants(ui::PickVariantNamed("en"));
    EXPECT_EQ(panel->coins->text, "Coins");
    // "fr" is not among the variants, so the pick is refused and the text chosen by the call
    // before it stays.
    panel->coins->ApplyVariants(ui::PickVariantNamed("fr"));
    EXPECT_EQ(panel->coins->text, "Coins") << "a refused pick leaves the text as it was";
}

// A refused pick is treated more strictly here than in ApplyVariants: while building it fails the
// whole layout, whereas on a live Text it keeps the old words.
TEST_F(LayoutLoader, WithoutAPickerTheFirstVariantShowsAndARefusedPickFailsTheLayout) {
    // "zh" is written first on purpose. Were the order in the file what counts, the title would be
    // the Chinese one; the expected "Shop" shows that the names are sorted.
    const char* layout = R"({"name": "Root", "components": [
        {"class": "SamplePanel", "title": {"zh": "商店", "en": "Shop"}}]})";
    ui::LayoutResult built = Build(layout);
    ASSERT_TRUE(built.ok()) << built.error;
    EXPECT_EQ(built.root->GetComponent<SamplePanel>()->title, "Shop") << "the first by name";
    ui_.SetTextVariantPicker(ui::PickVariantNamed("de"));
    built = Build(layout, "ui/German.json");
    EXPECT_FALSE(built.ok());
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // error starts with the file and element.
    EXPECT_EQ(built.error.rfind("ui/German.json: element 'Root'", 0), 0u) << built.error;
    EXPECT_NE(built.error.find("SamplePanel field 'title' has no variant \"de\""),
              std::string::npos)
        << built.error;
}

// One row of the table below: a component that must not load, and the words the error has to
// contain.
struct BadCase {
    const char* what;
    const char* component;  // JSON of one component on element "Root/body"
    const char* expected;   // part of the error
};

// LayoutLoader is a plain fixture, so the parameter comes in through WithParamInterface; TEST_P
// needs both.
class BadBinding : public LayoutLoader, public ::testing::WithParamInterface<BadCase> {};

// Each case puts its component on "body" and expects the error to name the file, the path
// 'Root/body' and the cause, so that whoever wrote the layout can find the place.
TEST_P(BadBinding, FailsNamingTheFileElementAndField) {
    const BadCase c = GetParam();
    // The siblings serve the cases: "label" exists but has a Text and no Button, and "twin" and
    // "twin2" each have a child "x", so the name "x" fits two elements.
    const std::string layout = std::string(R"({"name": "Root", "children": [
        {"name": "body", "components": [)") +
                               c.component + R"(]},
        {"name": "label", "components": [{"class": "Text"}]},
        {"name": "twin", "children": [{"name": "x"}]}, {"name": "twin2", "children": [{"name": "x"}]}]})";
    const ui::LayoutResult built = Build(layout, "ui/Broken.json");
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error.find("ui/Broken.json: element 'Root/body'"), std::string::npos)
        << built.error;
    EXPECT_NE(built.error.find(c.expected), std::string::npos) << built.error;
}

// Values of the wrong kind are refused rather than converted: 1 is no flag, 2.5 is not rounded to
// a whole number, and a colour of five hex digits is no colour. An empty variants object is
// refused too, since there would be no text to show.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBinding,
    ::testing::Values(
        BadCase{"unknown field", R"({"class": "SamplePanel", "coin": "label"})",
                "SamplePanel has no field 'coin'"},
        BadCase{"missing element", R"({"class": "SamplePanel", "coins": "coinz"})",
                "SamplePanel field 'coins' names no element 'coinz'"},
        BadCase{"element lacks the component", R"({"class": "SamplePanel", "playBtn": "label"})",
                "field 'playBtn' element 'label' lacks the component this field needs"},
        BadCase{"ambiguous name", R"({"class": "SamplePanel", "star": "x"})",
                "field 'star' is ambiguous"},
        BadCase{"number for a flag", R"({"class": "SamplePanel", "OpenButtnAnime": 1})",
                "field 'OpenButtnAnime' expects true or false"},
        BadCase{"fraction for a whole number", R"({"class": "SamplePanel", "level": 2.5})",
                "field 'level' expects a whole number"},
        BadCase{"string for a number", R"({"class": "SamplePanel", "fadeTime": "fast"})",
                "field 'fadeTime' expects a number"},
        BadCase{"variant that is no string", R"({"class": "SamplePanel", "title": {"en": 3}})",
                "field 'title' expects a string or an object of text variants"},
        BadCase{"no variants", R"({"class": "SamplePanel", "title": {}})",
                "field 'title' expects a string or an object of text variants"},
        BadCase{"bad colour", R"({"class": "Image", "color": "#12345"})",
                "Image field 'color' expects a colour"},
        BadCase{"bad choice", R"({"class": "Image", "type": "tiled"})",
                "expects one of simple, sliced, filled"},
        BadCase{"unknown sprite", R"({"class": "Image", "sprite": "@nothing"})",
                "unknown sprite '@nothing'"},
        BadCase{"unknown class", R"({"class": "NoSuchPanel"})",
                "unknown component class 'NoSuchPanel'"},
        BadCase{"not a list", R"({"class": "SamplePanel", "buttons": "playBtn"})",
                "field 'buttons' expects a list of element names"}),
    ByWhat());

// Mistakes in the tree itself, outside any component: an unknown key, an unknown anchor, a root
// without a name, and text that is not JSON.
TEST_F(LayoutLoader, BadStructureIsReportedToo) {
    EXPECT_NE(Build("{\"name\": \"A\", \"childs\": []}")
                  .error.find("element 'A': unknown key \"childs\""),
              std::string::npos);
    EXPECT_NE(Build("{\"name\": \"A\", \"rect\": {\"anchor\": \"middle\"}}")
                  .error.find("unknown rect anchor"),
              std::string::npos);
    // Without a name there is no element path to report, so the message says "root element"
    // instead.
    EXPECT_NE(Build("{\"children\": []}").error.find("root element: needs a \"name\""),
              std::string::npos);
    // The text breaks off after the colon. Parsing fails before there is any element, so the
    // message can give just the file.
    EXPECT_NE(Build("{\"name\": ").error.find("ui/Sample.json: not valid JSON"), std::string::npos);
}

// The complete example in FORMAT.md is a layout that loads.
struct TipsPanel : engine::Component {
    ENGINE_COMPONENT(TipsPanel)
    Ref<ui::RectTransform> formTransForm;
    Ref<ui::Button> closeBtn;
    Ref<ui::Text> coins;
    // References to objects, so any element can be listed here; SamplePanel's list of the same
    // name asks for elements with a Button.
    std::vector<Ref<GameObject>> buttons;
    bool OpenButtnAnime = false;
    float fadeTime = 1.0f;
    // These keys have to match the example in the format notes. Renaming one here without changing
    // the notes makes FormatNotesExampleLoads fail.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("formTransForm", formTransForm);
        v.Field("closeBtn", closeBtn);
        v.Field("coins", coins);
        v.Field("buttons", buttons);
        v.Field("OpenButtnAnime", OpenButtnAnime);
        v.Field("fadeTime", fadeTime);
    }
};

TEST_F(LayoutLoader, FormatNotesExampleLoads) {
    // The macro gives the path of the notes. If the file cannot be opened, the text stays empty
    // and the search for the section heading fails the test.
    std::ifstream file(BRAWN_UI_FORMAT_FILE);
    // The extra parentheses around the first argument matter: without them the line would declare
    // a function called notes instead of a string.
    const std::string notes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const size_t section = notes.find("## A complete example");
    ASSERT_NE(section, std::string::npos);
    // The search begins at the section heading, so JSON blocks earlier in the notes are passed
    // over. 8 is the length of the opening fence: three backticks, "json" and the line break.
    const size_t start = notes.find("```json\n", section) + 8;
    const size_t end = notes.find("```", start);
    ASSERT_NE(end, std::string::npos);
    // Must come before Build, as the example names this class and the fixture registers just
    // SamplePanel.
    ui::ComponentFactory::Register("TipsPanel", [] { return std::make_shared<TipsPanel>(); });
    const ui::LayoutResult built = Build(notes.substr(start, end - start), "FORMAT.md");
    ASSERT_TRUE(built.ok()) << built.error;
    const auto* tips = built.root->GetComponent<TipsPanel>();
    EXPECT_EQ(tips->closeBtn->gameObject().name, "closeBtn");
    EXPECT_EQ(tips->coins->text, "+2000");
    EXPECT_EQ(tips->buttons.size(), 1u);
}

// For tests that go through the engine's resources and so need real files. Each test gets a
// content root of its own, which exists as long as the fixture does.
class LayoutResources : public LayoutLoader {
protected:
    LayoutResources() {
        // The test's name keeps the tests of one run apart, and the random seed helps to keep
        // separate runs out of each other's directory.
        root_ = std::filesystem::temp_directory_path() /
                ("brawn-ui-layouts-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Opening an output file does not create directories, so "ui" and "ui/Btn" have to exist
        // before Write is called.
        std::filesystem::create_directories(root_ / "ui" / "Btn");
        engine_.resources().SetContentRoot(root_.string());
    }
    ~LayoutResources() override { std::filesystem::remove_all(root_); }
    // The stream is a temporary that is destroyed at the end of the statement, so the text is
    // flushed and the file closed before a test loads it.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }
    std::filesystem::path root_;
};

// "UI/" becomes "ui/" and ".json" is added, while the rest keeps its case: "UI/Btn/FDBtn" gives
// "ui/Btn/FDBtn.json". A path outside "UI/" gives an empty string, meaning that it has no layout
// file.
TEST_F(LayoutResources, ResourcePathsMapToLayoutFiles) {
    EXPECT_EQ(ui::LayoutLoader::FileForResource("UI/MainPanel"), "ui/MainPanel.json");
    EXPECT_EQ(ui::LayoutLoader::FileForResource("UI/Btn/FDBtn"), "ui/Btn/FDBtn.json");
    EXPECT_EQ(ui::LayoutLoader::FileForResource("Prefabs/AdCanvas"), "");
    Write("ui/Btn/FDBtn.json",
          R"({"name": "FDBtn", "components": [{"class": "Image"}, {"class": "Button"}]})");
    GameObject* button = engine_.resources().LoadTemplate("UI/Btn/FDBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<ui::Button>(), nullptr);
    // The same pointer comes back, so callers share one template and should not treat it as their
    // own copy.
    EXPECT_EQ(engine_.resources().LoadTemplate("UI/Btn/FDBtn"), button);  // built once
}

TEST_F(LayoutResources, BadLayoutLogsFileAndFieldAndGivesNoTemplate) {
    // The root has no child called playBtn, so the reference cannot be bound. The JSON itself is
    // valid; the failure comes from the binding.
    Write(
        "ui/SamplePanel.json",
        R"({"name": "SamplePanel", "components": [{"class": "SamplePanel", "playBtn": "playBtn"}]})");
    // Has to exist before the load, so that it sees what the load logs.
    engine::LogCapture log;
    EXPECT_EQ(engine_.resources().LoadTemplate("UI/SamplePanel"), nullptr);
    EXPECT_TRUE(
        log.Contains("ui/SamplePanel.json: element 'SamplePanel': SamplePanel field 'playBtn' "
                     "names no element 'playBtn'"));
    // The wording alone is not enough: at least one of the captured lines must have the Error
    // level.
    bool logged = false;
    for (const auto& line : log.lines()) logged = logged || line.level == engine::LogLevel::Error;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace uitest
