// The game's layouts: each builds with every binding its panel needs, in both
// languages, and keeps the look's rules (touch targets of at least 120 x 120
// reference units, texts of at least 36).
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/LanguageManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/framework/LoadPanel.h"
#include "game/framework/LoadingBar.h"
#include "game/framework/StartPanel.h"
#include "game/framework/UIManager.h"
#include "game/ui/menus/MainPanel.h"

namespace {

// Builds the game's own layouts through the panel manager and inspects the live objects, so a
// binding that fails to resolve shows up as an empty handle. GetPanel creates a panel on first use
// and keeps it registered, and later lookups in the same test reach the same instance. No frames
// are run: what is checked must be there as soon as the panel is built.
class PanelLayouts : public GameWorld {
protected:
    PanelLayouts() { CreateReceiver(); }
    /// The text of the element `path` ("StartPanel/title") of a live panel.
    std::string TextAt(std::string_view panel, std::string_view element) {
        BasePanel* live = UIManager::Instance().GetPanel(panel);
        // Each failed step returns its own marker instead of dereferencing null, so a failing
        // comparison prints whether the panel, the element or the Text component was absent.
        if (!live) return "<no panel>";
        // The path starts below the panel's root: "form/title" is the title inside the form,
        // without the panel's name.
        engine::GameObject* found = live->transform().Find(element);
        if (!found) return "<no element>";
        auto* text = found->GetComponent<engine::ui::Text>();
        return text ? text->text : "<no text>";
    }
};

TEST_F(PanelLayouts, CanvasIsAPersistentScaledRootWithAnInputModule) {
    UIManager& ui = UIManager::Instance();
    ASSERT_TRUE(ui.canvasTrans);
    EXPECT_NE(ui.canvasTrans->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_TRUE(ui.canvasTrans->persistent());
    EXPECT_NE(ui.canvasTrans->transform().Find("EventSystem"), nullptr);
}

TEST_F(PanelLayouts, LoadingScreensBindTheirBarAndBackground) {
    for (std::string_view name : {"StartPanel", "LoadPanel"}) {
        BasePanel* panel = UIManager::Instance().GetPanel(name);
        ASSERT_NE(panel, nullptr) << name;
        LoadingBar bar;
        // The two panels are separate types that each hold the same four handles. Copying them
        // into one LoadingBar lets a single set of checks serve both.
        if (auto* start = dynamic_cast<StartPanel*>(panel))
            bar = {start->slider, start->bgImg, start->fillImg, start->loadText};
        else if (auto* load = dynamic_cast<LoadPanel*>(panel))
            bar = {load->slider, load->bgImg, load->fillImg, load->loadText};
        EXPECT_TRUE(bar.slider && bar.bgImg && bar.fillImg && bar.loadText) << name;
        EXPECT_TRUE(panel->formTransForm) << name;
        // The slider has to stretch the same element that fades in as the fill image; with two
        // different elements the bar would fill one and reveal the other.
        EXPECT_EQ(bar.slider->fillRect.get(),
                  bar.fillImg->gameObject().GetComponent<engine::ui::RectTransform>())
            << name;
    }
    auto* loading = dynamic_cast<LoadPanel*>(UIManager::Instance().GetPanel("LoadPanel"));
    ASSERT_NE(loading->bgImg->sprite(), nullptr);  // the skyline picture
    EXPECT_EQ(loading->bgImg->spriteName(), "images/Skyline.png");
}

TEST_F(PanelLayouts, PlaceholderScreensBindTheirButtons) {
    EXPECT_TRUE(UIManager::Instance().GetPanel<MainPanel>()->playBtn);
    GamePanel* hud = UIManager::Instance().GetPanel<GamePanel>();
    // The list holds addresses, so the panel's own handles are tested and not copies. A braced
    // list in a range-for also needs one common element type for its nine entries.
    for (auto* button : {&hud->pauseBtn, &hud->punchBtn, &hud->fireBtn, &hud->topBtn, &hud->kickBtn,
                         &hud->jumpBtn, &hud->flyBtn, &hud->flyUpBtn, &hud->flyDownBtn})
        EXPECT_TRUE(*button);
    EXPECT_TRUE(hud->heathBar);
    EXPECT_TRUE(hud->timeText);
}

struct LanguageCase {
    const char* name;
    engine::SystemLanguage system;
    const char* title;
    const char* loading;
    const char* punch;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

// GameWorld already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PanelLanguages : public PanelLayouts, public ::testing::WithParamInterface<LanguageCase> {};

// The language manager of the run decides; the loading caption's Chinese source
// word "加载" shows as "加载中".
TEST_P(PanelLanguages, TextsComeInTheLanguageOfTheRun) {
    // The language must be settled before the first TextAt call, because that call builds the
    // panel and reads its text at once, with no frame in between.
    engine.systemLanguage = GetParam().system;
    engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    EXPECT_EQ(TextAt("StartPanel", "form/title"), GetParam().title);
    EXPECT_EQ(TextAt("StartPanel", "form/loadText"), GetParam().loading);
    EXPECT_EQ(TextAt("LoadPanel", "form/loadText"), GetParam().loading);
    EXPECT_EQ(TextAt("MainPanel", "form/title"), GetParam().title);
    EXPECT_EQ(TextAt("GamePanel", "form/punchBtn/label"), GetParam().punch);
}

INSTANTIATE_TEST_SUITE_P(Both, PanelLanguages,
                         ::testing::Values(LanguageCase{"English", engine::SystemLanguage::English,
                                                        "Brawn City", "Loading...", "Punch"},
                                           LanguageCase{"Chinese",
                                                        engine::SystemLanguage::ChineseSimplified,
                                                        "拳力之城", "加载中", "出拳"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelLayouts, TouchTargetsAndTextsAreBigEnough) {
    for (std::string_view name : {"StartPanel", "LoadPanel", "MainPanel", "GamePanel"}) {
        BasePanel* panel = UIManager::Instance().GetPanel(name);
        ASSERT_NE(panel, nullptr) << name;
        // GetPanel leaves these panels hidden, so the search has to take in inactive objects or
        // the loop would have nothing to check.
        for (auto* button : panel->gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
            // The smaller side decides: a button of 300 x 100 counts as 100 and fails, one of 120
            // x 120 just passes.
            const glm::vec2 size =
                button->gameObject().GetComponent<engine::ui::RectTransform>()->rect().size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << name << "/" << button->gameObject().name;
        }
        for (auto* text : panel->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            EXPECT_GE(text->fontSize, 36.0f) << name << "/" << text->gameObject().name;
    }
}

}  // namespace
