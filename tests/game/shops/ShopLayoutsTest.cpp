// The shops' and ad views' layouts: each builds in both languages with its
// texts in that language, and keeps the look's rules (touch targets of at
// least 120 reference units, texts of at least 36; the native ad canvas works
// in 1024 x 576 units, where the same sizes are 64 and 19.2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdWorld.h"
#include "engine/ui/UiTools.h"
#include "game/framework/LanguageManager.h"
#include "game/ui/shops/GunShopPanel.h"
#include "game/ui/shops/ShopPanel.h"

namespace {

// Builds the shop panels and the ad views and checks their texts, sizes and bindings. The language
// is chosen first, because the panels take their texts from it while they are built; size checks
// then walk each live object and return a list of complaints, which must be empty. A second pass
// applies the host's inset to panels that are already shown and repeats the size check. The last
// test makes sure that the ad views' references were filled in when the views were built.
struct LanguageCase {
    const char* name;
    Language language;
    const char* shopTitle;
    const char* buy;
    const char* heroName;
};

class ShopLayouts : public AdWorld, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // Returns a marker instead of failing on a missing object or text component, so the mismatch
    // printed by EXPECT_EQ tells which of the two was absent.
    std::string TextAt(std::string_view path) {
        engine::GameObject* found = engine::ui::tools::FindByPath(engine, path);
        if (!found) return "<none>";
        auto* text = found->GetComponent<engine::ui::Text>();
        return text ? text->text : "<no text>";
    }
};

TEST_P(ShopLayouts, EveryPanelBuildsInTheLanguageAndKeepsTheSizeRules) {
    // Must run before the first GetPanel below, or the panels could be built with texts in another
    // language.
    LanguageManager::UseForLayouts(engine, GetParam().language);
    for (const char* panel :
         {"ShopPanel", "SkinShopPanel", "UnlockSkinShopPanel", "GaragePanel", "GunShopPanel"}) {
        BasePanel* live = ui().GetPanel(panel);
        ASSERT_NE(live, nullptr) << panel;
        EXPECT_TRUE(live->formTransForm) << panel;
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the complaints themselves.
        EXPECT_EQ(engine::ui::tools::CheckTouchTargetsAndTextSizes(live->gameObject()),
                  std::vector<std::string>{})
            << panel;
    }
    EXPECT_EQ(TextAt("ShopPanel/title"), GetParam().shopTitle);
    EXPECT_EQ(TextAt("ShopPanel/skinItems[1]/buyBtn/label"), GetParam().buy);
    EXPECT_EQ(TextAt("ShopPanel/skinItems[0]/name"), GetParam().heroName);

    EXPECT_EQ(engine::ui::tools::CheckTouchTargetsAndTextSizes(icon->gameObject()),
              std::vector<std::string>{});
    // The canvas is 576 units high where the others use 1080, so both limits are scaled by 576 /
    // 1080: 120 becomes 64 and 36 becomes 19.2. The default limits would reject parts that are the
    // right size on the screen.
    EXPECT_EQ(engine::ui::tools::CheckTouchTargetsAndTextSizes(
                  native->gameObject(), 120.0f * 576 / 1080, 36.0f * 576 / 1080),
              std::vector<std::string>{});
}

TEST_F(AdWorld, ShopFormsKeepTheirSizeUnderTheHostsSafeAreaInset) {
    for (const char* panel :
         {"ShopPanel", "SkinShopPanel", "UnlockSkinShopPanel", "GaragePanel", "GunShopPanel"}) {
        BasePanel* live = ui().ShowPanel(panel);
        ASSERT_NE(live, nullptr) << panel;
        // Sent again for each panel after it is shown, so the inset is applied to a live form and
        // not just at building time.
        host->Answer("callChannel", R"({"channelName":"test","safeSize":40})");
        Frames(2);
        // The layout is recomputed before the width is read, so that the rectangle reflects the
        // new inset: 1920 - 2 * 40 = 1840.
        engine::ui::Find(engine)->RefreshLayout();
        // The form is inset 40 units on each side of the 1920-unit screen; what it holds
        // still fits and keeps its size.
        EXPECT_FLOAT_EQ(live->formTransForm->rect().width, 1840.0f) << panel;
        EXPECT_EQ(engine::ui::tools::CheckTouchTargetsAndTextSizes(live->gameObject()),
                  std::vector<std::string>{})
            << panel;
    }
}

INSTANTIATE_TEST_SUITE_P(Both, ShopLayouts,
                         ::testing::Values(LanguageCase{"English", Language::English, "Hero Skins",
                                                        "Buy", "Street Hero"},
                                           LanguageCase{"Chinese", Language::Chinese, "英雄皮肤",
                                                        "购买", "街头英雄"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdWorld, EveryFieldOfTheAdViewsIsBound) {
    ASSERT_NE(native, nullptr);
    ASSERT_NE(icon, nullptr);
    // Each reference converts to false while it is unbound. The failure message does not name the
    // field, so a new field belongs in this list and a failing one has to be found by hand.
    for (bool bound : {bool(native->NativeAd),          bool(native->AdImageGroup),
                       bool(native->AdImage),           bool(native->AdTextGroup),
                       bool(native->AdSmallGroup),      bool(native->AdSmallImage),
                       bool(native->AdThreeGroup),      bool(native->AdVideoGroup),
                       bool(native->Advideo),           bool(native->AdCloseBtn),
                       bool(native->AdCloseIcon),       bool(native->AdBtn),
                       bool(native->AdBtnText),         bool(native->AdSourceText),
                       bool(native->AdTitle),           bool(icon->Icon_NativeGroup),
                       bool(icon->Icon_miniAD),         bool(icon->Icon_miniAdImage),
                       bool(icon->Icon_miniAdCloseBtn), bool(icon->Icon_miniAdCloseIcon),
                       bool(icon->Icon_NativeAd),       bool(icon->Icon_AdImageGroup),
                       bool(icon->Icon_AdImage),        bool(icon->Icon_AdTextGroup),
                       bool(icon->Icon_AdSmallGroup),   bool(icon->Icon_AdSmallImage),
                       bool(icon->Icon_AdThreeGroup),   bool(icon->Icon_AdVideoGroup),
                       bool(icon->Icon_Advideo),        bool(icon->Icon_AdCloseBtn),
                       bool(icon->Icon_AdCloseIcon),    bool(icon->Icon_AdSourceText),
                       bool(icon->Icon_AdTitle)})
        EXPECT_TRUE(bound);
    // The image lists are checked by length, since a list that exists may still be short;
    // three-picture ads need exactly three slots.
    EXPECT_EQ(native->AdThreeImages.size(), 3u);
    EXPECT_EQ(icon->Icon_AdThreeImages.size(), 3u);
    EXPECT_EQ(native->gameObject().transform().parent()->name, "ClientIdeMessage");
}

}  // namespace
