/*
 * Checks which commands the AdShow functions send to the host and how the host's answers find
 * their way back to the callbacks. The placement tests run a table of calls that take no callback
 * and compare the whole command list. The service tests create the receiver first, make a request,
 * let the host answer it with "callChannel" or "callBool" on the next frame, and then compare
 * counters, commands and log lines. The day-difference test needs neither engine nor host.
 */
#include <functional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "game/framework/LanguageManager.h"
#include "game/host/AdShow.h"

namespace {

struct Placement {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    void (*show)();
    std::vector<HostCommand> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Placement.
void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.name;
}

// Each command is a name and its argument, with an empty string where there is none. AdPause is
// the one row that sends two commands, so it is the row where order counts.
const Placement kPlacements[] = {
    {"AdCom", &AdShow::AdCom, {{"ADShowNative", "101"}}},
    {"AdPause", &AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
    {"AdLoad", &AdShow::AdLoad, {{"ADShowNative", "102"}}},
    {"AdWin", &AdShow::AdWin, {{"TestADShowNative", "103"}}},
    {"AdLost", &AdShow::AdLost, {{"TestADShowNative", "104"}}},
    {"AdLevelChoose", &AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
    {"AdHome", &AdShow::AdHome, {{"ADShowNative", "106"}}},
    {"AdOther", &AdShow::AdOther, {{"ADShowNative", "107"}}},
    {"AdInGame", &AdShow::AdInGame, {{"ADShowNative", "108"}}},
    {"AdInGamePause", &AdShow::AdInGamePause, {{"ADShowNative", "109"}}},
    {"AdStartToGame", &AdShow::AdStartToGame, {{"ADShowNative", "110"}}},
    {"AdLoadEnd", &AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
    {"AdQuit", &AdShow::AdQuit, {{"ADShowQuit", ""}}},
    {"AdLogout", &AdShow::AdLogout, {{"onLogout", ""}}},
    {"AdYscl", &AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
    {"AdMore", &AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
    {"AdSideBar", &AdShow::AdSideBar, {{"onShowSideCardView", ""}}},
    {"AdVibShort", &AdShow::AdVibShort, {{"onVibrateShort", ""}}},
    {"AdVibLong", &AdShow::AdVibLong, {{"onVibrateLong", ""}}},
};

class AdPlacement : public BridgeFixture, public ::testing::WithParamInterface<Placement> {};

class AdServices : public BridgeFixture {
protected:
    AdServices() {
        CreateReceiver();
        // Drops whatever creating the receiver sent, so the tests see only the commands of their
        // own calls.
        host_->Clear();
    }
    void UseSystemLanguage(engine::SystemLanguage language) {
        // The language is set before the manager exists, so the manager cannot start with the old
        // one.
        engine_.systemLanguage = language;
        engine_.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    }
};

}  // namespace

TEST_P(AdPlacement, SendsItsCommandsInOrder) {
    GetParam().show();
    // Comparing the full list also catches an extra command, not just a missing one.
    EXPECT_EQ(host_->commands(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AdShow, AdPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServices, AlertsUseTheLanguageOfTheRun) {
    // No LanguageManager has been created yet, and the English text is the one expected in that
    // state.
    AdShow::AdAlert("恭喜成功获得新皮肤!", "Congratulations on successfully obtaining a new skin!");
    EXPECT_EQ(
        host_->Last(),
        (HostCommand{"ADShowAlert", "Congratulations on successfully obtaining a new skin!"}));
    EXPECT_EQ(AdShow::AdFanYi("手枪", "Pistol"), "Pistol");

    UseSystemLanguage(engine::SystemLanguage::ChineseTraditional);
    AdShow::AdAlert("解锁关卡失败!", "Unlock level failed!");
    EXPECT_EQ(host_->Last(), (HostCommand{"ADShowAlert", "解锁关卡失败!"}));
    EXPECT_EQ(AdShow::AdFanYi("手枪", "Pistol"), "手枪");
    EXPECT_EQ(host_->commands().size(), 2u);  // AdFanYi sends nothing
}

TEST_F(AdServices, ExitFollowsTheChannelsShowExit) {
    struct Case {
        const char* channel;
        int dialogs, quits;
    };
    // The order of the cases matters: an empty answer brings no new record and leaves the
    // receiver's values as they were, so the third case quits because the second set showExit to
    // false.
    for (const Case c : {Case{R"({"showExit":true})", 1, 0}, Case{R"({"showExit":false})", 0, 1},
                         Case{"", 0, 1}}) {
        int dialogs = 0, quits = 0;
        AdShow::AdQuitFrom([&] { ++dialogs; },
                           [&] {
                               ++quits;
                               // Sending the command from inside the callback makes the command
                               // list show that quitting came after the channel request.
                               AdShow::AdQuit();
                           });
        Answer("callChannel", c.channel);
        EXPECT_EQ(dialogs, c.dialogs) << c.channel;
        EXPECT_EQ(quits, c.quits) << c.channel;
    }
    EXPECT_EQ(host_->CommandNames(),
              (std::vector<std::string>{"onChannelInfo", "onChannelInfo", "ADShowQuit",
                                        "onChannelInfo", "ADShowQuit"}));
}

// An absent action is skipped: the other action does not run in its place, the
// answer is used up and the outcome is still logged.
TEST_F(AdServices, AbsentActionsAreSkipped) {
    int runs = 0;
    auto counted = [&] { ++runs; };
    engine::LogCapture log;

    // Each request below passes null for the action its answer selects and the counter for the
    // other one, where there is another. A fallback to the wrong action would therefore raise runs
    // above 0.
    AdShow::AdQuitFrom(nullptr, counted);
    Answer("callChannel", R"({"showExit":true})");
    AdShow::AdQuitFrom(counted, nullptr);
    Answer("callChannel", R"({"showExit":false})");
    AdShow::AdIsOppo(nullptr);
    Answer("callChannel", R"({"channelName":"oppo"})");
    AdShow::AdDesktop(nullptr, counted);
    Answer("callBool", "true");
    AdShow::AdDesktop(counted, nullptr);
    Answer("callBool", "false");

    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.HasLine("oppo"));
    EXPECT_TRUE(log.HasLine("创建桌面图标成功!"));
    EXPECT_TRUE(log.HasLine("创建桌面图标失败!"));
    // Every answer was used up: the next requests get the next answers.
    AdShow::AdQuitFrom(counted, nullptr);
    AdShow::AdDesktop(counted, nullptr);
    Answer("callChannel", R"({"showExit":true})");
    Answer("callBool", "true");
    // Requests are answered oldest first, so one left over from above would be served ahead of
    // these two.
    EXPECT_EQ(runs, 2);
}

TEST_F(AdServices, OppoCheckRunsOnlyOnChannelOppo) {
    struct Case {
        const char* name;
        int runs;
    };
    // The match is on the exact channel: oppo_rpk counts as part of the oppo group elsewhere, yet
    // does not run the action. The name is logged in all three cases.
    for (const Case c : {Case{"oppo", 1}, Case{"oppo_rpk", 0}, Case{"vivo", 0}}) {
        int runs = 0;
        engine::LogCapture log;
        AdShow::AdIsOppo([&] { ++runs; });
        Answer("callChannel", std::string(R"({"channelName":")") + c.name + "\"}");
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_TRUE(log.HasLine(c.name));
    }
}

TEST_F(AdServices, DesktopShortcutReportsItsOutcome) {
    int installed = 0, failed = 0;
    engine::LogCapture log;
    // Two requests wait at the same time, and each answer must use up just one of them. If an
    // answer reached both, the counters would end at 2 and 2 instead of 1 and 1.
    AdShow::AdDesktop([&] { ++installed; }, [&] { ++failed; });
    AdShow::AdDesktop([&] { ++installed; }, [&] { ++failed; });
    EXPECT_EQ(host_->Count("onInstallShortcut"), 2);
    Answer("callBool", "true");
    Answer("callBool", "false");
    EXPECT_EQ(installed, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.HasLine("创建桌面图标成功!"));
    EXPECT_TRUE(log.HasLine("创建桌面图标失败!"));
}

TEST(AdDayDiff, CountsCalendarDaysNotHours) {
    engine::Log::SetStderrEnabled(false);
    struct Case {
        LocalDateTime start, end;
        int days;
    };
    // Only the dates count. From 23:59 to 00:01 is two minutes but one day, and swapping the two
    // gives -1. From noon on 28 February to 1:00 on 1 March 2024 is 37 hours but two days, because
    // of the leap day. The last case is a second short of eight days and still gives 7.
    const Case cases[] = {
        {{2024, 5, 1, 8, 0, 0}, {2024, 5, 1, 23, 0, 0}, 0},
        {{2024, 5, 1, 23, 59, 0}, {2024, 5, 2, 0, 1, 0}, 1},
        {{2024, 5, 2, 0, 1, 0}, {2024, 5, 1, 23, 59, 0}, -1},
        {{2024, 12, 31, 23, 59, 59}, {2025, 1, 1, 0, 0, 0}, 1},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 1, 0, 0}, 2},
        {{2024, 5, 1, 0, 0, 0}, {2024, 5, 8, 23, 59, 59}, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdShow::AdDayDiff(c.start, c.end), c.days) << c.start.GeneralText();

    engine::LogCapture log;
    AdShow::AdDayDiff({2024, 5, 1, 23, 59, 0}, {2024, 5, 2, 0, 1, 0});
    // The log line puts the end date before the start date, both cut back to midnight, followed by
    // the difference.
    EXPECT_TRUE(log.HasLine("2024/05/02 00:00:00-2024/05/01 00:00:00=1"));
}
