// The settings dialog with its channel rules, the music and sound switches
// that survive a restart, the exit check, the logout and the side-bar dialogs.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/ui/Text.h"
#include "game/framework/LanguageManager.h"
#include "game/ui/menus/ExitPanel.h"
#include "game/ui/menus/SettingPanel.h"

namespace {

// Fixture for every test here. Open brings the dialog to a settled state, with its channel
// requests already answered, and the tests then tap buttons, feed further channel replies by hand
// and compare what the host was sent with what is on screen.
class Settings : public MenuWorld {
protected:
    /// The managers (in the system language given), then the settings dialog with every
    /// channel request answered by `channel`.
    SettingPanel* Open(const std::string& channel,
                       engine::SystemLanguage language = engine::SystemLanguage::English) {
        // Set before any manager exists, so the whole set-up runs under the language of the case.
        engine.systemLanguage = language;
        CreateManagers();
        engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
        SettingPanel* panel = ui().ShowPanel<SettingPanel>();
        Frames(1);
        // One reply per request. The count is read again on each pass, so a request sent while an
        // earlier one is being answered gets its reply too.
        for (int i = 0; i < host->Count("onChannelInfo"); ++i) Channel(channel);
        Advance(0.4);
        return panel;
    }
    // Visibility in the fixed order music open, music close, sound open, sound close. An "open"
    // button shows while its channel is audible, and tapping it mutes: {true, false, true, false}
    // means both are on, {false, true, true, false} means only the music is off.
    std::vector<bool> AudioSwitches() {
        std::vector<bool> shown;
        for (const char* name : {"musicOpenBtn", "musicCloseBtn", "soundOpenBtn", "soundCloseBtn"})
            shown.push_back(Shown(std::string("SettingPanel/") + name));
        return shown;
    }
};

struct ChannelCase {
    const char* name;
    const char* channel;
    engine::SystemLanguage language;
    bool logout;
    // An empty string is not the same as nullptr: the EmptyMail case still expects a visible
    // label, reading just "Email:".
    const char* email;  // nullptr: hidden
    // In the order of AudioSwitches(). Four times false means that neither state of either switch
    // is shown, not that the sound is off.
    std::vector<bool> audio;
};

// Joins the fixture with the table row, so the parameterized test can call Open and still read
// GetParam().
class SettingsChannel : public Settings, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(SettingsChannel, TheChannelDecidesLogoutMailAndAudioSwitches) {
    const ChannelCase& c = GetParam();
    Open(c.channel, c.language);
    EXPECT_EQ(Shown("SettingPanel/logoutBtn"), c.logout);
    EXPECT_EQ(Shown("SettingPanel/email"), c.email != nullptr);
    // The text is compared only where a label is expected, because comparing a std::string with a
    // null pointer is undefined behaviour.
    if (c.email) {
        EXPECT_EQ(Find("SettingPanel/email")->GetComponent<engine::ui::Text>()->text, c.email);
    }
    EXPECT_EQ(AudioSwitches(), c.audio);
}

// Rows differ from each other in few keys, so a failing name points at the rule. A reply without
// showLogout hides the button, the system language picks the mail prefix, and the three oppo names
// lose all audio buttons while vivo keeps them. The name field becomes the test's suffix, so it
// must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Channels, SettingsChannel,
    ::testing::Values(
        ChannelCase{"Test",
                    R"({"channelName":"test","showLogout":true,"showMail":true,"mail":"a@b.c"})",
                    engine::SystemLanguage::English,
                    true,
                    "Email:a@b.c",
                    {true, false, true, false}},
        ChannelCase{"Chinese",
                    R"({"showMail":true,"mail":"a@b.c"})",
                    engine::SystemLanguage::ChineseSimplified,
                    false,
                    "客服邮箱:a@b.c",
                    {true, false, true, false}},
        ChannelCase{"EmptyMail",
                    R"({"showMail":true,"mail":""})",
                    engine::SystemLanguage::English,
                    false,
                    "Email:",
                    {true, false, true, false}},
        ChannelCase{"NoMail",
                    R"({"showMail":false,"mail":"a@b.c"})",
                    engine::SystemLanguage::English,
                    false,
                    nullptr,
                    {true, false, true, false}},
        ChannelCase{"Oppo",
                    R"({"channelName":"oppo"})",
                    engine::SystemLanguage::English,
                    false,
                    nullptr,
                    {false, false, false, false}},
        ChannelCase{"OppoRpk",
                    R"({"channelName":"oppo_rpk"})",
                    engine::SystemLanguage::English,
                    false,
                    nullptr,
                    {false, false, false, false}},
        ChannelCase{"OppoORpk",
                    R"({"channelName":"oppo_o_rpk"})",
                    engine::SystemLanguage::English,
                    false,
                    nullptr,
                    {false, false, false, false}},
        ChannelCase{"Vivo",
                    R"({"channelName":"vivo"})",
                    engine::SystemLanguage::English,
                    false,
                    nullptr,
                    {true, false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, SwitchesTurnTheVolumesOffAndOnAndTheStateSurvivesARestart) {
    Open("{}");
    Tap("SettingPanel/musicOpenBtn");
    EXPECT_EQ(BKMusic::Instance()->MusicValue, 0.0f);
    // Only the music pair flips; the sound pair must stay as it was.
    EXPECT_EQ(AudioSwitches(), (std::vector<bool>{false, true, true, false}));
    Tap("SettingPanel/soundOpenBtn");
    EXPECT_EQ(BKMusic::Instance()->SoundValue, 0.0f);
    EXPECT_EQ(AudioSwitches(), (std::vector<bool>{false, true, false, true}));
    // The fallback is 1, the opposite of the expected value, so a key that was never saved fails
    // here instead of passing by default.
    EXPECT_EQ(Saved().GetFloat("MusicValue", 1.0f), 0.0f);
    EXPECT_EQ(Saved().GetFloat("SoundValue", 1.0f), 0.0f);

    // The next dialog (as after a restart, the audio manager reads the saved volumes).
    Tap("SettingPanel/closeBtn");
    Advance(0.6);
    // The old dialog has to be gone first. Otherwise the checks below could be met by its buttons,
    // which already show the muted state, and prove nothing about a newly opened one.
    ASSERT_EQ(ui().FindPanel("SettingPanel"), nullptr);
    ui().ShowPanel<SettingPanel>();
    Frames(1);
    // No channel reply is given to this second dialog, so the switches must already match the
    // muted volumes without one.
    EXPECT_EQ(AudioSwitches(), (std::vector<bool>{false, true, false, true}));
    Tap("SettingPanel/musicCloseBtn");
    EXPECT_EQ(BKMusic::Instance()->MusicValue, 1.0f);
    // The fallback is now 0, again the opposite of what should have been saved.
    EXPECT_EQ(Saved().GetFloat("MusicValue", 0.0f), 1.0f);
    EXPECT_EQ(AudioSwitches(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(Settings, WithoutTheGamesOwnExitDialogExitQuitsAtOnce) {
    Open(R"({"showExit":false})");
    // Drops the requests made while opening, so the exact list compared below holds only what the
    // exit tap caused.
    host->Clear();
    Tap("SettingPanel/exitBtn");
    // The dialog's own request (made hidden, it asks as every panel does), then the exit check.
    EXPECT_EQ(host->commands(),
              (std::vector<HostCommand>{{"onChannelInfo", ""}, {"onChannelInfo", ""}}));
    // One reply for each of the two requests. Both say the same, so the result does not depend on
    // which request takes which reply.
    Channel(R"({"showExit":false})");
    Channel(R"({"showExit":false})");
    Frames(1);
    EXPECT_TRUE(host->Sent("ADShowQuit", ""));
    BasePanel* exit = ui().FindPanel("ExitPanel");
    // Either outcome is accepted at this moment: the exit panel is already gone, or it still
    // exists but is switched off. It must not be visible; 0.6 s later it must be gone altogether.
    EXPECT_TRUE(!exit || !exit->gameObject().activeSelf());
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("ExitPanel"), nullptr);
}

TEST_F(Settings, WithTheGamesOwnExitDialogItAsksFirst) {
    Open(R"({"showExit":true})");
    Tap("SettingPanel/exitBtn");
    Channel("{}");                    // the new dialog's own request
    Channel(R"({"showExit":true})");  // the exit check
    Advance(0.4);
    ASSERT_TRUE(Shown("ExitPanel/yesBtn"));
    // Showing the question must not quit yet; the quit command may come only from the yes button.
    EXPECT_FALSE(host->Sent("ADShowQuit", ""));
    EXPECT_TRUE(host->Sent("ADShowNative", "101"));

    Tap("ExitPanel/noBtn");
    Advance(0.6);
    EXPECT_EQ(ui().FindPanel("ExitPanel"), nullptr);
    EXPECT_FALSE(host->Sent("ADShowQuit", ""));

    // A second round from the same settings dialog, after a refusal. The exit panel is a new one,
    // so both requests are made and answered again, in the same order.
    Tap("SettingPanel/exitBtn");
    Channel("{}");
    Channel(R"({"showExit":true})");
    Advance(0.4);
    Tap("ExitPanel/yesBtn");
    EXPECT_TRUE(host->Sent("ADShowQuit", ""));
    EXPECT_TRUE(ui().FindPanel("ExitPanel")->IsFadingOut());
}

TEST_F(Settings, LogoutAsksTheHostAndStaysOpen) {
    Open(R"({"showLogout":true})");
    Tap("SettingPanel/logoutBtn");
    Frames(1);
    // Answers the request of the logout dialog that the tap has just opened.
    Channel("{}");
    Advance(0.4);
    Tap("LogoutPanel/yesBtn");
    EXPECT_TRUE(host->Sent("onLogout", ""));
    // Yes only informs the host and leaves the dialog up, which is why the no button can still be
    // tapped below.
    EXPECT_FALSE(ui().FindPanel("LogoutPanel")->IsFadingOut());
    // Cleared so that the native ad command checked below must come from closing the dialog, not
    // from an earlier step.
    host->Clear();
    Tap("LogoutPanel/noBtn");
    EXPECT_TRUE(ui().FindPanel("LogoutPanel")->IsFadingOut());
    EXPECT_TRUE(host->Sent("ADShowNative", "106"));
}

struct SidebarCase {
    const char* name;
    const char* button;
    // Whether the tap must send onShowSideCardView; false means that it must not be sent.
    bool sideCard;
};

class Sidebar : public Settings, public ::testing::WithParamInterface<SidebarCase> {};

// Skips Open: this dialog is shown by name straight after the managers are made, with no settings
// dialog, LanguageManager or channel reply. The ad command is expected at once, before any time
// passes.
TEST_P(Sidebar, BothButtonsCloseAndOnlyOkShowsTheSideCard) {
    CreateManagers();
    ui().ShowPanel("SidebarPanel");
    EXPECT_TRUE(host->Sent("ADShowNative", "108"));
    Advance(0.4);
    Tap(std::string("SidebarPanel/") + GetParam().button);
    // Compared with the flag in both directions, so the close button fails if it shows the card as
    // well.
    EXPECT_EQ(host->Sent("onShowSideCardView", ""), GetParam().sideCard);
    EXPECT_TRUE(ui().FindPanel("SidebarPanel")->IsFadingOut());
}

INSTANTIATE_TEST_SUITE_P(Buttons, Sidebar,
                         ::testing::Values(SidebarCase{"Ok", "okBtm", true},
                                           SidebarCase{"Close", "closeBtn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
