/*
 * Turns the game's static calls into named requests to the host, all sent through
 * ClientIdeSystem::Control. Placements send a numeric code, services send a name with or without
 * text, and questions pass a callback that picks an action when the answer comes. Nothing is kept
 * here between calls, so the callbacks carry their own copies of the actions.
 */
#include "game/host/AdShow.h"

#include "engine/core/Log.h"
#include "game/framework/LanguageManager.h"
#include "game/host/ClientIdeSystem.h"

void AdShow::Native(std::string_view code) {
    ClientIdeSystem::Control("ADShowNative", code);
}

void AdShow::AdCom() {
    Native("101");
}
// Sends two requests in a fixed order: the ordinary placement 101, then the interstitial.
void AdShow::AdPause() {
    AdCom();
    ClientIdeSystem::Control("ADInterstitial", "", true);
}
void AdShow::AdLoad() {
    Native("102");
}
void AdShow::AdLoadEnd() {
    Native("144");
}
void AdShow::AdWin() {
    // The third argument selects the Test form of the request, which Native does not use; that is
    // why this and AdLost call Control directly.
    ClientIdeSystem::Control("ADShowNative", "103", true);
}
void AdShow::AdLost() {
    ClientIdeSystem::Control("ADShowNative", "104", true);
}
void AdShow::AdLevelChoose() {
    Native("105");
}
void AdShow::AdHome() {
    Native("106");
}
void AdShow::AdOther() {
    Native("107");
}
void AdShow::AdInGame() {
    Native("108");
}
void AdShow::AdInGamePause() {
    Native("109");
}
void AdShow::AdStartToGame() {
    Native("110");
}

void AdShow::AdQuit() {
    ClientIdeSystem::Control("ADShowQuit");
}
void AdShow::AdLogout() {
    ClientIdeSystem::Control("onLogout");
}
void AdShow::AdYscl() {
    ClientIdeSystem::Control("YinSiZhengCe");
}
void AdShow::AdMore() {
    ClientIdeSystem::Control("ADShowMoreExciting");
}

void AdShow::AdAlert(std::string_view ch, std::string_view en) {
    ClientIdeSystem::Control("ADShowAlert", AdFanYi(ch, en));
}

// The language is read on each call, so a later change affects the next text. The result is an own
// string and does not depend on the caller's buffers. Every language but Chinese gets `en`.
std::string AdShow::AdFanYi(std::string_view ch, std::string_view en) {
    return std::string(LanguageManager::mLanguage() == Language::Chinese ? ch : en);
}

void AdShow::AdSideBar() {
    ClientIdeSystem::Control("onShowSideCardView");
}
void AdShow::AdVibShort() {
    ClientIdeSystem::Control("onVibrateShort");
}
void AdShow::AdVibLong() {
    ClientIdeSystem::Control("onVibrateLong");
}

void AdShow::AdQuitFrom(Action action, Action exitAction) {
    ClientIdeSystem::Control(
        "onChannelInfo",
        ClientIdeSystem::ChannelCallback([action, exitAction](const ChannelObj& record) {
            // Binding a reference picks one action without copying it. The test below matters
            // because calling an empty std::function throws.
            const Action& chosen = record.showExit ? action : exitAction;
            if (chosen) chosen();
        }));
}

void AdShow::AdIsOppo(Action action) {
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([action](const ChannelObj& record) {
                                 // The channel name is logged for every answer, even when the
                                 // action does not run.
                                 engine::Log::Info(std::string(ChannelName(record.initChannel)));
                                 if (record.initChannel == Channel::oppo && action) action();
                             }));
}

void AdShow::AdDesktop(Action istrue, Action isfalse) {
    ClientIdeSystem::Control("onInstallShortcut",
                             ClientIdeSystem::BoolCallback([istrue, isfalse](bool installed) {
                                 if (installed) {
                                     // The action runs before the log line, so anything it logs
                                     // appears first.
                                     if (istrue) istrue();
                                     engine::Log::Info("创建桌面图标成功!");
                                 } else {
                                     if (isfalse) isfalse();
                                     engine::Log::Info("创建桌面图标失败!");
                                 }
                             }));
}

// Example: from 23:59 on the 1st to 00:01 on the 2nd gives 1, though only two minutes pass,
// because both times are cut to their dates before the seconds are divided by 86400. The log line
// names the end date first.
int AdShow::AdDayDiff(const LocalDateTime& dateStart, const LocalDateTime& dateEnd) {
    const LocalDateTime start = dateStart.Date();
    const LocalDateTime end = dateEnd.Date();
    const int days = static_cast<int>((end.ToSeconds() - start.ToSeconds()) / 86400);
    engine::Log::Info(end.GeneralText() + "-" + start.GeneralText() + "=" + std::to_string(days));
    return days;
}
