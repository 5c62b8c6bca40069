#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/LanguageImageComponent.h"
#include "game/framework/LanguageManager.h"
#include "game/framework/LanguageTextComponent.h"

namespace {

class Localisation : public ::testing::Test {
protected:
    Localisation() {
        engine::Log::SetStderrEnabled(false);
        engine_.scenes().Add("StartScene", [](engine::Engine&) {});
        engine_.scenes().Add("MainScene", [](engine::Engine&) {});
    }
    LanguageManager* CreateManager(const char* locale) {
        engine_.systemLanguage = engine::LanguageFromLocale(locale);
        return engine_.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    }
    void LoadScene(const char* name) {
        engine_.LoadScene(name);
        engine_.RunFrame(1.0 / 60.0);
    }
    /// A text element with its localisation, the variants set before it is enabled.
    LanguageTextComponent* MakeText(const std::string& chinese, const std::string& english,
                                    engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine_.CreateTemplate("Label");
        object->AddComponent<engine::ui::Text>()->text = "layout";
        auto* localised = object->AddComponent<LanguageTextComponent>();
        localised->ChineseText = chinese;
        localised->EnglishText = english;
        engine::GameObject* live = engine_.Instantiate(*object, parent);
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
    for (const Case c :
         {Case{"zh_CN.UTF-8", Language::Chinese}, Case{"zh_TW.UTF-8", Language::Chinese},
          Case{"zh-Hant-HK", Language::Chinese}, Case{"zh", Language::Chinese},
          Case{"ja_JP.UTF-8", Language::English}, Case{"en_US.UTF-8", Language::English},
          Case{"C", Language::English}, Case{"", Language::English}}) {
        engine::Engine run;
        EXPECT_EQ(LanguageManager::mLanguage(), Language::English) << "before any manager";
        run.systemLanguage = engine::LanguageFromLocale(c.locale);
        run.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
        EXPECT_EQ(LanguageManager::mLanguage(), c.language) << c.locale;
        EXPECT_TRUE(LanguageManager::isLoad());
    }
}

TEST_F(Localisation, TheFirstManagerStaysAndLaterCopiesDestroyThemselves) {
    LanguageManager* first = CreateManager("zh_CN.UTF-8");
    engine_.systemLanguage = engine::SystemLanguage::English;
    engine_.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    LoadScene("StartScene");
    LoadScene("MainScene");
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
    for (const Case c :
         {Case{"Watch*the video", "Watch\nthe video"}, Case{R"(Two\nlines)", "Two\nlines"},
          Case{R"(a*b\nc)", "a\nb\nc"}, Case{"plain", "plain"}}) {
        LanguageTextComponent* text = MakeText("中文", c.variant);
        EXPECT_EQ(Shown(text), c.shown) << c.variant;
    }
}

TEST_F(Localisation, AnEmptyVariantLeavesTheLayoutText) {
    CreateManager("en_US.UTF-8");
    EXPECT_EQ(Shown(MakeText("只有中文", "")), "layout");
}

// Texts refresh on enable; images only after a scene load, inactive ones included.
TEST_F(Localisation, AfterASceneLoadEveryTextAndImageShowsTheRunsLanguage) {
    CreateManager("zh_TW.UTF-8");
    engine::GameObject* panel = engine_.CreateGameObject("Panel");
    engine_.DontDestroyOnLoad(panel);
    LanguageTextComponent* text = MakeText("开始游戏", "Play", panel);
    auto* image = engine_.CreateGameObject("Title", panel)->AddComponent<engine::ui::Image>();
    image->SetSprite("Images/Layout.png");
    auto* localisedImage = image->gameObject().AddComponent<LanguageImageComponent>();
    localisedImage->ChineseSprite = "Images/TitleZh.png";
    localisedImage->EnglishSprite = "Images/TitleEn.png";
    EXPECT_EQ(Shown(text), "开始游戏");
    EXPECT_EQ(image->spriteName(), "Images/Layout.png");  // not before the next scene load

    text->mText->text = "changed";
    panel->SetActive(false);
    engine::LogCapture log;
    LoadScene("MainScene");
    EXPECT_TRUE(log.HasLine("=======================Chinese"));
    EXPECT_EQ(Shown(text), "开始游戏");
    EXPECT_EQ(image->spriteName(), "Images/TitleZh.png");
}

TEST_F(Localisation, AnEnglishRunShowsTheEnglishPictureAfterALoad) {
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
    engine::ui::UiSystem& ui = engine::ui::Install(engine_);
    CreateManager("zh_HK.UTF-8");
    EXPECT_EQ(ui.language(), engine::ui::UiLanguage::Chinese);
}
