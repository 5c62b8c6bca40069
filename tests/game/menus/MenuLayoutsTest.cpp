// The menu screens' layouts: each builds in both languages with every field it
// binds set, and keeps the look's rules (touch targets of at least 120 x 120
// reference units, texts of at least 36).
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/framework/LanguageManager.h"

namespace {

/// Collects the names of reference fields that are unset.
class UnsetReferences final : public engine::FieldVisitor {
public:
    // Holds the unset names in the order they are visited; it stays empty when the component is
    // fully bound.
    std::vector<std::string> names;
    // Plain values cannot be unbound, so the overloads for them do nothing; references and lists
    // of references are what get checked.
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, glm::vec2&) override {}
    void Field(std::string_view, glm::vec3&) override {}
    void Field(std::string_view, glm::vec4&) override {}
    void Field(std::string_view name, engine::RefBase& value) override {
        if (!value.GetObject()) names.emplace_back(name);
    }
    // An empty slot is reported with its index, such as "levelButtons[3]", so the failure names
    // the exact element. A list with no slots reports nothing.
    void Field(std::string_view name, engine::RefListView& values) override {
        for (size_t i = 0; i < values.Size(); ++i)
            if (!values.At(i).GetObject())
                names.push_back(std::string(name) + "[" + std::to_string(i) + "]");
    }
    void Field(std::string_view, std::vector<int>&) override {}
    void Field(std::string_view, std::vector<float>&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
};

struct LayoutCase {
    const char* layout;     // "UI/" + this
    const char* component;  // the class whose fields it binds
};

// Layout and class share a name except for DPrivacyPolicy, whose fields belong to ZoPPDetails. A
// new menu screen needs a row here to be covered by the checks below.
const LayoutCase kLayouts[] = {
    {"ZoPP", "ZoPP"},
    {"DPrivacyPolicy", "ZoPPDetails"},
    {"ZoPrivacyPolicy", "ZoPrivacyPolicy"},
    {"MainPanel", "MainPanel"},
    {"LevelPanel", "LevelPanel"},
    {"UnlockPanel", "UnlockPanel"},
    {"WinPanel", "WinPanel"},
    {"LostPanel", "LostPanel"},
    {"PausePanel", "PausePanel"},
    {"SettingPanel", "SettingPanel"},
    {"ExitPanel", "ExitPanel"},
    {"LogoutPanel", "LogoutPanel"},
    {"SidebarPanel", "SidebarPanel"},
};

struct LanguageCase {
    const char* name;
    Language language;
};

class MenuLayouts : public MenuWorld, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(MenuLayouts, BuildWithEveryFieldBoundAndKeepTheSizeRules) {
    // The language has to be chosen before the first LoadTemplate below, because the texts are
    // compared with that language's variant.
    LanguageManager::UseForLayouts(engine, GetParam().language);
    for (const LayoutCase& c : kLayouts) {
        engine::GameObject* layout = engine.resources().LoadTemplate(std::string("UI/") + c.layout);
        ASSERT_NE(layout, nullptr) << c.layout;
        engine::Component* owner = nullptr;
        // The class is known here just by its name, so the root's components are searched by
        // TypeName. With no match the owner stays null and the assertion below ends the test
        // before it is used.
        for (engine::Component* component : layout->GetComponents<engine::Component>())
            if (component->TypeName() == c.component) owner = component;
        ASSERT_NE(owner, nullptr) << c.layout;
        UnsetReferences unset;
        owner->VisitFields(unset);
        // Comparing with an empty list, rather than asking whether the list is empty, makes a
        // failure print the names that are missing.
        EXPECT_EQ(unset.names, std::vector<std::string>{}) << c.layout;
        EXPECT_EQ(engine::ui::tools::CheckTouchTargetsAndTextSizes(*layout),
                  std::vector<std::string>{})
            << c.layout;
        for (auto* text : layout->GetComponentsInChildren<engine::ui::Text>(true)) {
            const bool chinese = GetParam().language == Language::Chinese;
            // A text without language variants has nothing to compare with, so it is passed over.
            if (text->textVariants().empty()) continue;
            EXPECT_EQ(text->text, text->Variant(chinese ? "zh" : "en"))
                << c.layout << "/" << text->gameObject().name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayouts,
                         ::testing::Values(LanguageCase{"English", Language::English},
                                           LanguageCase{"Chinese", Language::Chinese}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests and taps find elements by path, so an element must carry the name of its field, with the
// index in brackets for list entries. Renaming one in a layout breaks those lookups.
TEST_F(MenuWorld, ElementNamesFollowTheFieldsTheyAreBoundTo) {
    for (const char* path : {"LevelPanel/levelButtons[0]", "LevelPanel/levelButtons[9]",
                             "LevelPanel/pages[1]", "LevelPanel/UnLocked", "LevelPanel/PagePrev",
                             "LevelPanel/PageNext", "LevelPanel/CloseBtn", "MainPanel/brawnsTime",
                             "SettingPanel/musicCloseBtn", "SidebarPanel/okBtm"}) {
        // Takes the part before the slash: "LevelPanel/pages[1]" gives "LevelPanel". Each path
        // needs a slash, since without one find returns npos and the string constructor would
        // throw.
        const std::string panel(path, std::string_view(path).find('/'));
        // Fetching the panel first puts its elements into the world, where Find can reach them.
        ASSERT_NE(ui().GetPanel(panel), nullptr) << panel;
        EXPECT_NE(Find(path), nullptr) << path;
    }
    // The gate's layout is instantiated by hand because it is not fetched through the UI manager
    // as the panels above are.
    engine.Instantiate(*engine.resources().LoadTemplate("UI/ZoPP"));
    for (const char* path :
         {"ZoPP/ppView", "ZoPP/hdView", "ZoPP/AGE", "ZoPP/SCI_author", "ZoPP/SCI_number",
          "ZoPP/onEnter", "ZoPP/onExit", "ZoPP/showPP", "ZoPP/show"})
        EXPECT_NE(Find(path), nullptr) << path;
}

}  // namespace
