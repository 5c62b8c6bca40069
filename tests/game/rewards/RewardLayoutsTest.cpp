// The reward screens' layouts: each builds with the bindings its panel needs,
// in both languages, keeps the look's size rules, and the prize wheel's
// labels sit under the pointer at the rest angle of their segment.
#include <gtest/gtest.h>

#include <cmath>

#include "RewardWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/LanguageManager.h"
#include "game/ui/menus/MsgPanel.h"
#include "game/ui/rewards/DrawPanel.h"
#include "game/ui/rewards/FDPanel.h"
#include "game/ui/rewards/FDYPanel.h"
#include "game/ui/rewards/GirdPanel.h"
#include "game/ui/rewards/PackPanel.h"
#include "game/ui/rewards/RainAnime.h"
#include "game/ui/rewards/SignPanel.h"
#include "game/ui/rewards/TurnPanel.h"
#include "game/ui/rewards/goLuckyDraw.h"

namespace {

// Checks the reward layouts against what the panel code takes from them, mostly without playing
// them. The panels in this list, and the template of the falling bag, are built once per language
// and tested for touch targets and text sizes. A second test looks at the elements, list lengths
// and child positions that the panels use, and a third turns the wheel through its rest angles and
// measures where the icons land on screen. A new reward panel has to be added to the list to be
// covered.
constexpr const char* kPanels[] = {"TipsPanel", "MsgPanel",         "GetCoinsPanel", "BrawnPanel",
                                   "PackPanel", "ProbabilityPanel", "SignPanel",     "TurnPanel",
                                   "DrawPanel", "GirdPanel",        "FDPanel",       "FDYPanel"};

// Only the TEST_P runs once per language. The TEST_F tests on this fixture have no parameter and
// must not call GetParam.
class RewardLayouts : public RewardWorld, public ::testing::WithParamInterface<Language> {};

TEST_P(RewardLayouts, EveryPanelBuildsAndKeepsTouchTargetsAndTextSizes) {
    // The language is set before the panels are fetched, so that they are built with the texts of
    // that language, whose lengths differ.
    LanguageManager::UseForLayouts(engine, GetParam());
    for (const char* name : kPanels) {
        BasePanel* panel = UIManager::Instance().GetPanel(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_TRUE(panel->formTransForm) << name;
        const auto broken = engine::ui::tools::CheckTouchTargetsAndTextSizes(panel->gameObject());
        // The message names just the first broken rule of a panel; more may appear once that one
        // is mended.
        EXPECT_TRUE(broken.empty()) << name << ": " << (broken.empty() ? "" : broken.front());
    }
    // The falling bag is a template and not a panel, so the manager's list does not reach it.
    engine::GameObject* bag = engine.resources().LoadTemplate("UI/Btn/FDBtn");
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(engine::ui::tools::CheckTouchTargetsAndTextSizes(*bag).empty());
}

INSTANTIATE_TEST_SUITE_P(Both, RewardLayouts,
                         ::testing::Values(Language::English, Language::Chinese),
                         [](const auto& info) {
                             return info.param == Language::English ? "English" : "Chinese";
                         });

TEST_F(RewardLayouts, PanelsBindEveryElementTheirOperationsUse) {
    UIManager& ui = UIManager::Instance();
    auto* sign = ui.GetPanel<SignPanel>();
    ASSERT_EQ(sign->checkInButtons.size(), 7u);
    for (const auto& day : sign->checkInButtons) {
        ASSERT_TRUE(day);
        // The buttons are found by position, children 3 and 4 of each day, so reordering a day's
        // children breaks the binding even if nothing is removed. The count is asserted first to
        // keep those positions valid.
        ASSERT_GE(day->transform().childCount(), 6u);
        EXPECT_NE(day->transform().GetChild(3)->GetComponent<engine::ui::Button>(), nullptr);
        EXPECT_NE(day->transform().GetChild(4)->GetComponent<engine::ui::Button>(), nullptr);
    }
    auto* turn = ui.GetPanel<TurnPanel>();
    EXPECT_TRUE(turn->turnTable && turn->adDrawBtn && turn->coinDrawBtn && turn->closeBtn &&
                turn->proBtn && turn->price);
    auto* draw = ui.GetPanel<DrawPanel>();
    ASSERT_TRUE(draw->goLuckyDraw);
    ASSERT_EQ(draw->goLuckyDraw->boxList.size(), 8u);
    for (const auto& box : draw->goLuckyDraw->boxList)
        EXPECT_NE(box->transform().Find("Text"), nullptr);
    EXPECT_EQ(draw->itemSprite.size(), 4u);
    auto* gird = ui.GetPanel<GirdPanel>();
    // Both lengths are asserted before the loop indexes up to 8.
    ASSERT_EQ(gird->Items.size(), 9u);
    ASSERT_EQ(gird->imgs.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        // The place in each list must equal the box id, because a box and its picture are looked
        // up by id, as in Items[8] and imgs[8].
        EXPECT_EQ(gird->Items[i]->id, i);
        EXPECT_TRUE(gird->Items[i]->box);
        EXPECT_EQ(gird->imgs[i]->id, i);
    }
    auto* bag = ui.GetPanel<FDPanel>();
    EXPECT_EQ(bag->FdTypeObj.size(), 4u);
    EXPECT_TRUE(bag->fdSlider && bag->fdContext && bag->fdBtnText && bag->openBtn && bag->closeBtn);
    auto* rain = ui.GetPanel<FDYPanel>();
    ASSERT_TRUE(rain->rainAnime);
    EXPECT_FALSE(rain->rainAnime->italicPostions.empty());
    EXPECT_TRUE(rain->OpenForm && rain->FDYForm && rain->fdItem && rain->formBtn && rain->openBtn);
    EXPECT_FALSE(ui.GetPanel<PackPanel>()->itemSprite.empty());
    EXPECT_TRUE(ui.GetPanel<MsgPanel>()->message && ui.GetPanel<MsgPanel>()->okBtm);
}

// Segment k of the wheel must read under the pointer (straight above the centre)
// when the wheel stands at 45 x (k - 1) degrees.
TEST_F(RewardLayouts, WheelSegmentKIsUnderThePointerAtItsRestAngle) {
    auto* turn = Show<TurnPanel>();
    ASSERT_NE(turn, nullptr);
    Advance(1.0);
    engine::GameObject* wheel = turn->turnTable.get();
    // Works in screen coordinates, so the wheel and an icon deep inside it can be compared
    // directly.
    auto centreOf = [](engine::GameObject* element) {
        const engine::Rect r = element->GetComponent<engine::ui::RectTransform>()->screenRect();
        return glm::vec2(r.x + r.width / 2, r.y + r.height / 2);
    };
    for (int segment = 1; segment <= 8; ++segment) {
        // Segment 1 rests at 0 degrees, segment 3 at 90 and segment 8 at 315.
        wheel->transform().SetLocalEulerAngles({0, 0, TurnPanel::RestAngle(segment)});
        const glm::vec2 centre = centreOf(wheel);
        engine::GameObject* icon =
            wheel->transform().Find("segment" + std::to_string(segment) + "/icon");
        ASSERT_NE(icon, nullptr);
        const glm::vec2 at = centreOf(icon);
        // An icon straight below the centre would pass this check as well; the next one, at least
        // 100 pixels above, rules that out.
        EXPECT_NEAR(at.x, centre.x, 2.0f) << "segment " << segment;
        EXPECT_LT(at.y, centre.y - 100.0f) << "segment " << segment;  // above (screen +Y is down)
    }
}

}  // namespace
