// The main menu: the first run, the brawn countdown and its refill, the
// channel's buttons and entrances, the host's picture, and where each button leads.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/menus/MainPanel.h"
#include "game/ui/rewards/RewardGrant.h"

namespace {

// Shows the main menu in a simulated game run and checks its labels, its buttons, the saved
// settings and the commands the host received. A typical test prepares the player, shows the
// panel, feeds in a channel record, a picture answer or a tap, runs a frame so the panel can
// react, and then reads the result. Two clocks are at work: the brawn countdown follows the
// hand-driven wall clock, while fades follow engine frames, so moving one does not move the other.
// Saved values are read from the last saved document, which shows that the change was really
// written out.
class MainMenu : public MenuWorld {
protected:
    // The button test dereferences BKMusic::Instance(), so the audio manager has to exist before a
    // test body runs.
    MainMenu() { CreateManagers(); }
    /// Shows the menu and lets its Init run.
    MainPanel* ShowMenu() {
        MainPanel* menu = ui().ShowPanel<MainPanel>();
        Frames(1);
        return menu;
    }
    // An unset reference gives "<unset>", so an unbound label fails as a readable mismatch rather
    // than a null dereference.
    std::string TextOf(const engine::Ref<engine::ui::Text>& text) const {
        return text ? text->text : "<unset>";
    }
};

// ReturningPlayer is not called here, so the storage starts empty and the menu itself has to write
// the starting values: the first-run mark, 10 brawns and 1 level.
TEST_F(MainMenu, FirstRunShowsFullBrawnsNoCountdownAndNoCoins) {
    MainPanel* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextOf(menu->coins), "0");
    EXPECT_EQ(TextOf(menu->brawns), "10/10");
    EXPECT_FALSE(menu->brawnsTime->gameObject().activeSelf());
    EXPECT_EQ(Saved().GetInt("FirstTestValue"), 1);
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 10);
    EXPECT_EQ(Saved().GetInt("TestLevels"), 1);

    // Another panel pays coins while the menu is under it.
    store().AddCoins(2000);
    menu->ChangeCoins();
    EXPECT_EQ(TextOf(menu->coins), "2000");
}

// The reward screens redraw the menu's counters by name after they pay.
TEST_F(MainMenu, RewardPaymentsRedrawTheCountersAtOnce) {
    MainPanel* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    store().AddCoins(2000);
    store().AddBrawns(10);
    // Paying into the store does not touch an open menu: the label keeps its old 0 until the two
    // RewardGrant calls below redraw it.
    EXPECT_EQ(TextOf(menu->coins), "0");
    RewardGrant::ChangeMenuCoins();
    RewardGrant::ChangeMenuBrawn();
    EXPECT_EQ(TextOf(menu->coins), "2000");
    // The first run gave 10 and the reward adds 10. The stock may exceed the 10 after the slash,
    // and the label shows it uncapped.
    EXPECT_EQ(TextOf(menu->brawns), "20/10");
}

// ReturningPlayer stamps the brawn time with the present wall clock, so a whole interval lies
// ahead and the countdown starts at 05:00.
TEST_F(MainMenu, CountdownRunsFromFiveMinutesAndTheRefillHidesIt) {
    ReturningPlayer(/*brawns=*/9, /*levels=*/1);
    MainPanel* menu = ShowMenu();
    EXPECT_EQ(TextOf(menu->brawns), "9/10");
    EXPECT_TRUE(menu->brawnsTime->gameObject().activeSelf());
    EXPECT_EQ(TextOf(menu->brawnsTime), "05:00");

    clock->Advance(1);
    Frames(1);
    EXPECT_EQ(TextOf(menu->brawnsTime), "04:59");
    clock->Advance(299);  // exactly one interval: not yet
    Frames(1);
    EXPECT_EQ(TextOf(menu->brawns), "9/10");
    // Now 1 + 299 + 1 = 301 seconds have passed. The brawn arrives once more than 300 seconds have
    // gone by, and reaching 10 also empties and hides the countdown.
    clock->Advance(1);
    Frames(1);
    EXPECT_EQ(TextOf(menu->brawns), "10/10");
    EXPECT_FALSE(menu->brawnsTime->gameObject().activeSelf());
    EXPECT_EQ(TextOf(menu->brawnsTime), "");
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 10);
}

TEST_F(MainMenu, TheRefillWaitsWhileTheMenuIsHiddenAndCatchesUpOnItsReturn) {
    ReturningPlayer(7, 1);
    ShowMenu();
    ui().HidePanel<MainPanel>();
    // Long enough for the hide to finish, after which FindPanel no longer returns the menu.
    Advance(0.6);
    ASSERT_EQ(ui().FindPanel("MainPanel"), nullptr);
    // Three intervals of 300 seconds plus the one extra second a refill needs: 7 + 3 = 10. The
    // store must still say 7 after the frames below, because the refill is worked out by the menu
    // and not by the store.
    clock->Advance(15 * 60 + 1);
    Frames(5);
    EXPECT_EQ(store().Brawns(), 7);
    MainPanel* menu = ShowMenu();
    Frames(1);
    EXPECT_EQ(TextOf(menu->brawns), "10/10");
}

// The channel is the JSON record the host answers with; the two flags are the expected visibility
// of moveBtn and privacyBtn.
struct FlagsCase {
    const char* name;
    const char* channel;
    bool moreGames;
    bool privacy;
};

class MenuChannelButtons : public MainMenu, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(MenuChannelButtons, MoreGamesAndPrivacyFollowTheChannelRecord) {
    MainPanel* menu = ShowMenu();
    const int requests = host->Count("onChannelInfo");
    EXPECT_EQ(requests, 4);  // panel base, the two of Init, the brawn display
    // One answer serves one waiting request, the oldest, so the record is sent once per request to
    // reach every asker.
    for (int i = 0; i < requests; ++i) Channel(GetParam().channel);
    Frames(1);
    EXPECT_EQ(menu->moveBtn->gameObject().activeSelf(), GetParam().moreGames);
    EXPECT_EQ(menu->privacyBtn->gameObject().activeSelf(), GetParam().privacy);
}

// The moreGames key drives moveBtn and ysclBtn drives privacyBtn, each on its own. A key missing
// from the record counts as false, so "{}" hides both.
INSTANTIATE_TEST_SUITE_P(
    Flags, MenuChannelButtons,
    ::testing::Values(
        FlagsCase{"PrivacyOnly", R"({"moreGames":false,"ysclBtn":true})", false, true},
        FlagsCase{"MoreGamesOnly", R"({"moreGames":true,"ysclBtn":false})", true, false},
        FlagsCase{"Both", R"({"moreGames":true,"ysclBtn":true})", true, true},
        FlagsCase{"Defaults", "{}", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The entrance string is a list of true/false words joined by underscores, matched by position to
// the menu's entrance objects.
struct EntranceCase {
    const char* name;
    const char* entrance;
    std::vector<bool> shown;  // of the menu's two entrance objects, which start shown
};

class MenuEntrances : public MainMenu, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(MenuEntrances, OnlyTheEntrancesPresentInBothListsChange) {
    // ShowMenu would run Init too soon. GetPanel hands over the menu first, so both entrance
    // objects are in its list before it is shown and asks for the channel.
    MainPanel* menu = ui().GetPanel<MainPanel>();
    for (const char* name : {"entrance0", "entrance1"})
        menu->sceneEntrance.emplace_back(engine.CreateGameObject(name, &menu->gameObject()));
    ui().ShowPanel<MainPanel>();
    Frames(1);
    // The count is read again on each pass, so a request sent in reply to an answer gets the
    // record too.
    for (int i = 0; i < host->Count("onChannelInfo"); ++i)
        Channel(std::string(R"({"entrance":")") + GetParam().entrance + "\"}");
    Frames(1);
    std::vector<bool> shown;
    for (const auto& entrance : menu->sceneEntrance) shown.push_back(entrance->activeSelf());
    EXPECT_EQ(shown, GetParam().shown);
}

// Surplus words are ignored: "false_true_false_false" sets two objects from its first two words.
// Objects without a word keep their state: "false" hides entrance0 and leaves entrance1 shown. An
// empty string changes neither.
INSTANTIATE_TEST_SUITE_P(
    Lists, MenuEntrances,
    ::testing::Values(EntranceCase{"Longer", "false_true_false_false", {false, true}},
                      EntranceCase{"Same", "true_false", {true, false}},
                      EntranceCase{"Shorter", "false", {false, true}},
                      EntranceCase{"Empty", "", {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    const char* answer;
    bool picture;
};

class MenuPicture : public MainMenu, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(MenuPicture, TheBackgroundFadesInWithTheHostsPictureOrBlack) {
    // No frame runs before the next three checks, so the transparent background and both host
    // commands must come from showing the panel itself.
    MainPanel* menu = ui().ShowPanel<MainPanel>();
    EXPECT_EQ(menu->bgImg->color, glm::vec4(0.0f));
    EXPECT_EQ(host->Last(), (HostCommand{"ADShowNative", "106"}));
    EXPECT_TRUE(host->Sent("CustomizeImg", "3"));
    // Capturing starts before the answer is given, so a line logged while it is handled is not
    // missed.
    engine::LogCapture log;
    host->Answer("callImgArr", GetParam().answer);
    Frames(1);
    EXPECT_EQ(log.HasLine("未获得主菜单页面图片"), !GetParam().picture);
    // One frame after the answer the fade has barely begun; a background that jumped straight to
    // opaque would fail here.
    EXPECT_LT(menu->bgImg->color.a, 0.5f);
    Advance(1.05);
    // White leaves the picture's own colours as they are; without a picture the background becomes
    // plain black.
    const glm::vec3 rgb = GetParam().picture ? glm::vec3(1.0f) : glm::vec3(0.0f);
    EXPECT_EQ(glm::vec3(menu->bgImg->color), rgb);
    EXPECT_FLOAT_EQ(menu->bgImg->color.a, 1.0f);
    EXPECT_EQ(menu->bgImg->sprite() == defaultPictures[2], GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Answers, MenuPicture,
                         ::testing::Values(PictureCase{"DefaultPicture", "3_Zorl_", true},
                                           PictureCase{"NoPicture", "3_Zorl_AAAA", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row sets either the panel or the command and leaves the other null; the test skips the
// check for the null one.
struct ButtonCase {
    const char* name;
    const char* button;
    const char* panel;    // panel class shown, or nullptr
    const char* command;  // host command sent, or nullptr
};

class MenuButtons : public MainMenu, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtons, EachButtonOpensItsPanelOrAsksTheHostThenPlaysTheButtonSound) {
    const ButtonCase& c = GetParam();
    ShowMenu();
    // The channel shows both optional buttons first, since privacyBtn and moveBtn are hidden
    // without their flags and could not be tapped.
    for (int i = 0; i < host->Count("onChannelInfo"); ++i)
        Channel(R"({"moreGames":true,"ysclBtn":true})");
    Frames(1);
    // Drops the commands sent while the menu opened, so a match below comes from the tap.
    host->Clear();
    engine::LogCapture log;
    Tap(std::string("MainPanel/") + c.button);
    if (c.panel) {
        // A panel without a layout in this run is logged as not found instead of being built.
        // Either outcome proves that the button asked for the right panel.
        const bool built = ui().FindPanel(c.panel) != nullptr;
        const bool missing = log.HasLine(std::string("resource not found: UI/") + c.panel);
        EXPECT_TRUE(built || missing) << c.panel;
    }
    if (c.command) {
        EXPECT_TRUE(host->Sent(c.command, "")) << c.command;
    }
    // The sound shows up as a temporary object in the manager's list; empty entries are skipped
    // before the name is read.
    bool sound = false;
    for (const auto& object : BKMusic::Instance()->soundObjects)
        sound = sound || (object && object->name == "SoundTemp_Sounds/Button");
    EXPECT_TRUE(sound);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuButtons,
    ::testing::Values(ButtonCase{"Play", "playBtn", "LevelPanel", nullptr},
                      ButtonCase{"Settings", "settingBtn", "SettingPanel", nullptr},
                      ButtonCase{"Coins", "coinsBtn", "GetCoinsPanel", nullptr},
                      ButtonCase{"Brawns", "brawnBtn", "BrawnPanel", nullptr},
                      ButtonCase{"Sign", "signBtn", "SignPanel", nullptr},
                      ButtonCase{"Shop", "shopBtn", "ShopPanel", nullptr},
                      ButtonCase{"Wheel", "turnBtn", "TurnPanel", nullptr},
                      ButtonCase{"Pack", "packBtn", "PackPanel", nullptr},
                      ButtonCase{"Privacy", "privacyBtn", nullptr, "YinSiZhengCe"},
                      ButtonCase{"MoreGames", "moveBtn", nullptr, "ADShowMoreExciting"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, ThePlayButtonOpensTheLevelListAboveTheMenu) {
    ShowMenu();
    Tap("MainPanel/playBtn");
    BasePanel* list = ui().FindPanel("LevelPanel");
    ASSERT_NE(list, nullptr);
    // A higher sibling index puts the list in front of the menu, which stays open beneath it.
    EXPECT_GT(list->transform().GetSiblingIndex(),
              ui().FindPanel("MainPanel")->transform().GetSiblingIndex());
    EXPECT_TRUE(host->Sent("ADShowNative", "105"));
}

}  // namespace
