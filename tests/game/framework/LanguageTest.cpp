/*
 * Checks that the language chosen from the system locale reaches localised texts and pictures. A
 * LanguageManager takes the engine's system language when it is added and publishes the result
 * through static functions. Text components then pick and rewrite their Chinese or English variant
 * when they are enabled, while image components change their sprite only after a scene load. Tests
 * therefore create the manager first, then the elements, and load a scene where pictures matter.
 * The later tests build the same components from layout JSON, which needs their classes registered
 * beforehand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/LanguageComponents.h"
#include "game/framework/LanguageImageComponent.h"
#include "game/framework/LanguageManager.h"
#include "game/framework/LanguageTextComponent.h"

namespace {

class Localisation : public ::testing::Test {
protected:
    Localisation() {
        engine::Log::SetStderrEnabled(false);
        // The scenes are empty, so after a load only objects that persist across scenes are left
        // to look at.
        engine_.scenes().Add("StartScene", [](engine::Engine&) {});
        engine_.scenes().Add("MainScene", [](engine::Engine&) {});
    }
    LanguageManager* CreateManager(const char* locale) {
        // The language has to be set before the manager is added, because the manager settles the
        // run's language at that moment.
        engine_.systemLanguage = engine::LanguageFromLocale(locale);
        return engine_.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    }
    void LoadScene(const char* name) {
        engine_.LoadScene(name);
        // One frame runs after the request, so callers see the state that follows the load.
        engine_.RunFrame(1.0 / 60.0);
    }
    /// A text element with its localisation, the variants set before it is enabled.
    LanguageTextComponent* MakeText(std::optional<std::string> chinese,
                                    std::optional<std::string> english,
                                    engine::GameObject* parent = nullptr) {
        // A component added to a live object would be enabled before its variants are set. The
        // template holds it back until Instantiate makes the live copy.
        engine::GameObject* object = engine_.CreateTemplate("Label");
        object->AddComponent<engine::ui::Text>()->text = "layout";
        auto* localised = object->AddComponent<LanguageTextComponent>();
        localised->ChineseText = std::move(chinese);
        localised->EnglishText = std::move(english);
        engine::GameObject* live = engine_.Instantiate(*object, parent);
        // This is the component of the live copy; the one filled in above belongs to the template.
        return live->GetComponent<LanguageTextComponent>();
    }
    static const std::string& Shown(LanguageTextComponent* text) {
        return text->gameObject().GetComponent<engine::ui::Text>()->text;
    }

    engine::Engine engine_;
};

}  // namespace

TEST_F(Localisation, TheSystemLanguageChoosesChineseForEveryChineseVariant) {
    struct Case {
        const char* locale;
        Language language;
    };
    // Any region or script of "zh" gives Chinese. The other locales in the list, Japanese among
    // them, fall back to English.
    for (const Case c :
         {Case{"zh_CN.UTF-8", Language::Chinese}, Case{"zh_TW.UTF-8", Language::Chinese},
          Case{"zh-Hant-HK", Language::Chinese}, Case{"zh", Language::Chinese},
          Case{"ja_JP.UTF-8", Language::English}, Case{"en_US.UTF-8", Language::English},
          Case{"C", Language::English}, Case{"", Language::English}}) {
        engine::Engine run;
        // The language is static, and earlier passes left it Chinese. Reading English here shows
        // that it goes back once the previous pass's engine is gone.
        EXPECT_EQ(LanguageManager::mLanguage(), Language::English) << "before any manager";
        run.systemLanguage = engine::LanguageFromLocale(c.locale);
        run.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
        EXPECT_EQ(LanguageManager::mLanguage(), c.language) << c.locale;
        EXPECT_TRUE(LanguageManager::isLoad());
    }
}

TEST_F(Localisation, TheFirstManagerStaysAndLaterCopiesDestroyThemselves) {
    LanguageManager* first = CreateManager("zh_CN.UTF-8");
    // The second manager meets an English system, so the Chinese expected at the end proves that
    // it did not overwrite the first one's choice.
    engine_.systemLanguage = engine::SystemLanguage::English;
    engine_.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    LoadScene("StartScene");
    LoadScene("MainScene");
    // Inactive objects are searched too, so a copy that was merely switched off would still be
    // counted. The first manager has to outlive both loads without being marked here.
    const auto managers = engine_.FindObjectsOfType<LanguageManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers.front(), first);
    EXPECT_EQ(LanguageManager::mLanguage(), Language::Chinese);
}

TEST_F(Localisation, ChineseSourceWordsAreReplacedOnEnable) {
    struct Case {
        const char* source;
        const char* shown;
    };
    CreateManager("zh_CN.UTF-8");
    // Only a whole text is replaced: "对" becomes "确定", but "对不" stays as it is. A result is not
    // looked up again either, as "确定" stays "确定".
    for (const Case c : {Case{"对", "确定"}, Case{"不", "取消"}, Case{"加载", "加载中"},
                         Case{"戏", "开始"}, Case{"附件", "配件"}, Case{"范围", "开始射击"},
                         Case{"对不", "对不"}, Case{"确定", "确定"}}) {
        LanguageTextComponent* text = MakeText(c.source, "English");
        EXPECT_EQ(Shown(text), c.shown) << c.source;
    }
}

TEST_F(Localisation, LineBreaksFromBackslashNAndAsterisk) {
    struct Case {
        const char* variant;
        const char* shown;
    };
    CreateManager("en_GB.UTF-8");
    // The raw strings hold a backslash followed by the letter n, not a line break. "a*b\nc" mixes
    // both marks and must come out as three lines.
    for (const Case c :
         {Case{"Watch*the video", "Watch\nthe video"}, Case{R"(Two\nlines)", "Two\nlines"},
          Case{R"(a*b\nc)", "a\nb\nc"}, Case{"plain", "plain"}}) {
        LanguageTextComponent* text = MakeText("中文", c.variant);
        EXPECT_EQ(Shown(text), c.shown) << c.variant;
    }
}

// Only an unset variant leaves the element's text; an empty one is shown as empty.
TEST_F(Localisation, AnEmptyVariantIsShownAndAnUnsetOneLeavesTheText) {
    CreateManager("en_US.UTF-8");
    EXPECT_EQ(Shown(MakeText("只有中文", "")), "");
    EXPECT_EQ(Shown(MakeText("只有中文", std::nullopt)), "layout");
}

// Texts refresh on enable; images only after a scene load, inactive ones included.
TEST_F(Localisation, AfterASceneLoadEveryTextAndImageShowsTheRunsLanguage) {
    CreateManager("zh_TW.UTF-8");
    engine::GameObject* panel = engine_.CreateGameObject("Panel");
    // Without this the scene load would destroy the panel together with the text and the picture
    // under it.
    engine_.DontDestroyOnLoad(panel);
    LanguageTextComponent* text = MakeText("开始游戏", "Play", panel);
    auto* image = engine_.CreateGameObject("Title", panel)->AddComponent<engine::ui::Image>();
    image->SetSprite("Images/Layout.png");
    auto* localisedImage = image->gameObject().AddComponent<LanguageImageComponent>();
    // The sprites are set when the component is already live, and the picture keeps its layout
    // sprite until a scene is loaded.
    localisedImage->ChineseSprite = "Images/TitleZh.png";
    localisedImage->EnglishSprite = "Images/TitleEn.png";
    EXPECT_EQ(Shown(text), "开始游戏");
    EXPECT_EQ(image->spriteName(), "Images/Layout.png");  // not before the next scene load

    // Overwriting the text and switching the panel off make the later checks meaningful: the right
    // text can only come back through a refresh that reaches inactive objects.
    text->mText->text = "changed";
    panel->SetActive(false);
    // The capture has to exist before the load whose log line it is to catch.
    engine::LogCapture log;
    LoadScene("MainScene");
    EXPECT_TRUE(log.HasLine("=======================Chinese"));
    EXPECT_EQ(Shown(text), "开始游戏");
    EXPECT_EQ(image->spriteName(), "Images/TitleZh.png");
}

TEST_F(Localisation, AnEnglishRunShowsTheEnglishPictureAfterALoad) {
    // Japanese counts as an English run, so the English picture is expected.
    CreateManager("ja_JP.UTF-8");
    engine::GameObject* title = engine_.CreateGameObject("Title");
    engine_.DontDestroyOnLoad(title);
    auto* image = title->AddComponent<engine::ui::Image>();
    auto* localised = title->AddComponent<LanguageImageComponent>();
    localised->ChineseSprite = "Images/TitleZh.png";
    localised->EnglishSprite = "Images/TitleEn.png";
    LoadScene("StartScene");
    EXPECT_EQ(image->spriteName(), "Images/TitleEn.png");
}

TEST_F(Localisation, LayoutTextsAreBuiltInTheLanguageOfTheRun) {
    // The UI is installed before the run's language is set, and the pick still has to follow that
    // language.
    engine::ui::UiSystem& ui = engine::ui::Install(engine_);
    CreateManager("zh_HK.UTF-8");
    EXPECT_EQ(ui.PickText({{"en", "Play"}, {"zh", "开始"}}), "开始");
}

TEST_F(Localisation, ALayoutTextInOneLanguageOnlyFailsTheLayout) {
    engine::ui::UiSystem& ui = engine::ui::Install(engine_);
    CreateManager("en_GB.UTF-8");
    // The run is English and the English text is present, yet the build must fail: a text given by
    // language needs both variants, whichever one would be shown.
    const char* english =
        R"({"name": "Root", "components": [{"class": "Text", "text": {"en": "Shop"}}]})";
    const engine::ui::LayoutResult built = ui.layouts().Build("ui/Broken.json", english);
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error.find("field 'text' expects a string or {\"en\": ..., \"zh\": ...}"),
              std::string::npos)
        << built.error;
    // Here "zh" comes first and the English text is still picked, so the order of the keys does
    // not matter.
    const char* both = R"({"name": "Root", "components": [
        {"class": "Text", "text": {"zh": "商店", "en": "Shop"}}]})";
    const engine::ui::LayoutResult fine = ui.layouts().Build("ui/Fine.json", both);
    ASSERT_TRUE(fine.ok()) << fine.error;
    EXPECT_EQ(fine.root->GetComponent<engine::ui::Text>()->text, "Shop");
}

// ---- Localisation in layouts ------------------------------------------------------

namespace {

// A text element of a layout: the localisation fields it gives and what it shows.
struct LayoutTextCase {
    const char* name;
    const char* locale;
    const char* fields;  // the LanguageTextComponent's fields, as layout JSON
    const char* shown;
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const LayoutTextCase& c, std::ostream* os) {
    *os << c.name;
}

// Where a row holds \\n, JSON decoding leaves a backslash and an n, and the component then turns
// those into a line break. The last row gives no EnglishText at all, so an English run keeps the
// element's own "layout".
const LayoutTextCase kLayoutTexts[] = {
    {"SourceWordIsReplaced", "zh_CN.UTF-8", R"("ChineseText": "加载", "EnglishText": "Loading...")",
     "加载中"},
    {"OkBecomesConfirm", "zh_TW.UTF-8", R"("ChineseText": "对", "EnglishText": "OK")", "确定"},
    {"EnglishVariant", "en_US.UTF-8", R"("ChineseText": "加载", "EnglishText": "Loading...")",
     "Loading..."},
    {"AsteriskBreaksTheLine", "en_US.UTF-8",
     R"("ChineseText": "看*视频", "EnglishText": "Watch*the video")", "Watch\nthe video"},
    {"BackslashNBreaksTheLine", "zh_CN.UTF-8", R"("ChineseText": "两\\n行", "EnglishText": "x")",
     "两\n行"},
    {"EmptyVariantIsShown", "en_US.UTF-8", R"("ChineseText": "中文", "EnglishText": "")", ""},
    {"UnsetVariantLeavesTheText", "en_US.UTF-8", R"("ChineseText": "中文")", "layout"},
};

class LayoutLocalisation : public Localisation,
                           public ::testing::WithParamInterface<LayoutTextCase> {
protected:
    // The base class has built engine_ by the time ui_ is initialised from it. The registration
    // must come before any Build, since layouts name the language components by class.
    LayoutLocalisation() : ui_(engine::ui::Install(engine_)) { RegisterLanguageComponents(); }
    /// A live copy of a one-element layout with these components.
    engine::GameObject* Build(const std::string& components) {
        // `components` is the inside of a JSON array: one or more objects separated by commas,
        // without the brackets.
        const std::string layout = R"({"name": "Label", "components": [)" + components + "]}";
        const engine::ui::LayoutResult built =
            engine::ui::LayoutLoader(ui_).Build("Label.json", layout);
        // An ASSERT cannot be used in a function that returns a value, so a failed build is
        // recorded here and null is returned for the caller to assert on.
        EXPECT_TRUE(built.ok()) << built.error;
        return built.ok() ? engine_.Instantiate(*built.root) : nullptr;
    }

    engine::ui::UiSystem& ui_;
};

}  // namespace

TEST_P(LayoutLocalisation, LayoutTextsShowTheVariantOfTheRun) {
    CreateManager(GetParam().locale);
    // "layout" is the element's own text, the one that remains when the run's variant is unset.
    engine::GameObject* label =
        Build(R"({"class": "Text", "text": "layout"}, {"class": "LanguageTextComponent", )" +
              std::string(GetParam().fields) + "}");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutLocalisation, ::testing::ValuesIn(kLayoutTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Localisation, LayoutPicturesFollowTheRunAfterASceneLoad) {
    engine::ui::UiSystem& ui = engine::ui::Install(engine_);
    RegisterLanguageComponents();
    CreateManager("zh_CN.UTF-8");
    const engine::ui::LayoutResult built =
        engine::ui::LayoutLoader(ui).Build("Title.json",
                                           R"({"name": "Title", "components": [{"class": "Image"},
            {"class": "LanguageImageComponent", "ChineseSprite": "Images/TitleZh.png",
             "EnglishSprite": "Images/TitleEn.png"}]})");
    ASSERT_TRUE(built.ok()) << built.error;
    // The built root serves as the template. The live copy is the one that must persist, because
    // the picture changes only after the load.
    engine::GameObject* title = engine_.Instantiate(*built.root);
    engine_.DontDestroyOnLoad(title);
    LoadScene("MainScene");
    EXPECT_EQ(title->GetComponent<engine::ui::Image>()->spriteName(), "Images/TitleZh.png");
}
