#pragma once
// AdShow: the placements at which the game tells the host an advertisement
// may be shown, and the other host services the panels use (alerts in the
// language of the run, quit, privacy policy, vibration, shortcuts, the exit
// decision, a calendar-day difference). Holds no state.
//
// Placement codes ("ADShowNative" unless noted):
//   AdCom 101, AdLoad 102, AdWin 103 (Test), AdLost 104 (Test), AdLevelChoose 105,
//   AdHome 106, AdOther 107, AdInGame 108, AdInGamePause 109, AdStartToGame 110,
//   AdLoadEnd 144; AdPause = AdCom, then "TestADInterstitial".
#include <functional>
#include <string>
#include <string_view>

#include "game/progress/LocalDateTime.h"

class AdShow {
public:
    using Action = std::function<void()>;

    static void AdCom();
    static void AdPause();
    static void AdLoad();
    static void AdLoadEnd();
    static void AdWin();
    static void AdLost();
    static void AdLevelChoose();
    static void AdHome();
    static void AdOther();
    static void AdInGame();
    static void AdInGamePause();
    static void AdStartToGame();

    static void AdQuit();
    static void AdLogout();
    static void AdYscl();
    static void AdMore();
    /// "ADShowAlert" with `ch` when the run is in Chinese, else `en`.
    static void AdAlert(std::string_view ch, std::string_view en);
    /// `ch` when the run is in Chinese, else `en`; sends nothing.
    static std::string AdFanYi(std::string_view ch, std::string_view en);
    static void AdSideBar();
    static void AdVibShort();
    static void AdVibLong();

    /// Asks for the channel record: `action` when it offers the game's own exit
    /// dialog (showExit), else `exitAction`. Absent actions are skipped.
    static void AdQuitFrom(Action action, Action exitAction);
    /// Asks for the channel record: `action` only on the channel oppo.
    static void AdIsOppo(Action action);
    /// Asks the host to install a desktop shortcut: `istrue` on success, `isfalse` otherwise.
    static void AdDesktop(Action istrue, Action isfalse);
    /// Whole calendar days from the date of `dateStart` to the date of `dateEnd`
    /// (times of day ignored; negative when the start is later); logged.
    static int AdDayDiff(const LocalDateTime& dateStart, const LocalDateTime& dateEnd);

private:
    static void Native(std::string_view code);
};
