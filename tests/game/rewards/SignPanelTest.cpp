// The seven-day sign-in calendar: prizes by day, missed days and their
// catch-up, the device clock set back, midnight, and the new calendar that a
// sign-in starts once the seven days are over.
#include <gtest/gtest.h>

#include "RewardWorld.h"
#include "game/ui/rewards/SignPanel.h"

namespace {

// Fixture that drives the calendar through its buttons and moves the wall clock between visits. A
// typical test opens the panel, signs in, calls NextDay and opens it again, because the current
// day is worked out afresh for the new panel.
class SignIn : public RewardWorld {
protected:
    /// Shows the calendar afresh (it is rebuilt from the saved keys on every showing).
    SignPanel* Open() {
        if (UIManager::Instance().FindPanel("SignPanel")) {
            // The wait outlasts the fade-out, so the old panel has left the UI manager before a
            // new one is shown. ACatchUpWatchedAfterTheCalendarWasClosedStillCounts relies on the
            // same 0.6 s.
            UIManager::Instance().HidePanel<SignPanel>();
            Advance(0.6);
        }
        return Show<SignPanel>();
    }
    std::string Day(int index, const char* child) {
        return "SignPanel/checkInButtons[" + std::to_string(index) + "]/" + child;
    }
    /// Which of the day's children 3, 4, 5 are shown, as "345" with "-" for hidden.
    std::string Drawn(SignPanel* panel, int index) {
        std::string shown;
        // Each child keeps its own place in the string: '0' + 4 gives '4', so a day with just
        // child 4 active reads "-4-".
        for (size_t child = 3; child <= 5; ++child)
            shown += panel->checkInButtons[index]->transform().GetChild(child)->activeSelf()
                         ? static_cast<char>('0' + child)
                         : '-';
        return shown;
    }
    /// Signs in with the button of `day` (the current day when negative) and collects the
    /// notice; returns the coins paid.
    int SignToday(SignPanel* panel, int day = -1) {
        const int before = Coins();
        Tap(Day(day < 0 ? panel->currentDay() : day, "Sign"));
        // Coins are compared before and after rather than read from the notice, so a tap that pays
        // nothing and opens no notice returns 0 instead of failing in Collect.
        if (Shown("TipsPanel")) {
            Advance(0.5);
            Collect();
            Advance(0.6);
        }
        return Coins() - before;
    }
    // The LL suffix does the multiplication in 64 bits.
    void NextDay(int days = 1) { clock->Advance(86400LL * days); }
};

// The coins and the saved keys change on the tap itself, while the menu is asked to redraw only
// once the notice is collected. A signed day is saved as 2 and the other six as 1.
TEST_F(SignIn, FirstSignInPaysTwoHundredAndFixesTheCalendar) {
    SignPanel* panel = Open();
    EXPECT_EQ(Drawn(panel, 0), "-4-");
    Tap(Day(0, "Sign"));
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(TipsText(), "200");
    EXPECT_EQ(Saved("checkDayCount"), 1);
    EXPECT_EQ(engine.settings().GetString("checkDay"), "2024/05/01");
    EXPECT_EQ(Saved("CheckInRecord0"), 2);
    for (int day = 1; day < 7; ++day) EXPECT_EQ(Saved("CheckInRecord" + std::to_string(day)), 1);
    EXPECT_EQ(Drawn(panel, 0), "--5");
    EXPECT_TRUE(menu->calls.empty());
    Advance(0.5);
    Collect();
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"ChangeBrawn", "ChangeCoins"}));
}

TEST_F(SignIn, ASecondSignInOnTheFirstDayOnlySaysSignedIn) {
    SignPanel* panel = Open();
    SignToday(panel);
    // Called directly because the signed day is now drawn as "--5", so the test does not depend on
    // its button still being there.
    panel->Sign(1);
    EXPECT_TRUE(Alerted("Signed in!"));
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Saved("checkDayCount"), 1);
}

TEST_F(SignIn, ASecondSignInOnALaterDayOnlyWritesTheLogLine) {
    SignToday(Open());
    NextDay();
    SignPanel* panel = Open();
    EXPECT_EQ(SignToday(panel), 400);
    engine::LogCapture log;
    // The day with index 1 is passed as 2. The total stays at 200 + 400 = 600, and the answer goes
    // to the log instead of the alert used on the first day.
    panel->Sign(2);
    EXPECT_TRUE(log.HasLine("今日已签到"));
    EXPECT_FALSE(Alerted("Signed in!"));
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(Saved("checkDayCount"), 2);
}

// One sign-in per calendar day, with currentDay() checked against the loop index before each. The
// payments add up to 8800 coins.
TEST_F(SignIn, SevenDaysInARowPayTheWeeksPrizes) {
    std::vector<int> paid;
    for (int day = 0; day < 7; ++day) {
        SignPanel* panel = Open();
        ASSERT_EQ(panel->currentDay(), day);
        paid.push_back(SignToday(panel));
        NextDay();
    }
    EXPECT_EQ(paid, (std::vector<int>{200, 400, 600, 700, 900, 1000, 5000}));
    EXPECT_EQ(Saved("checkDayCount"), 7);
}

TEST_F(SignIn, ASkippedDayCanBeCaughtUpAfterAWatchedVideo) {
    SignToday(Open());
    // Two days on from May 1 is May 3, index 2, so index 1 was missed: its record stays 1 and it
    // is drawn as "3--".
    NextDay(2);
    SignPanel* panel = Open();
    EXPECT_EQ(SignToday(panel), 600);
    EXPECT_EQ(Saved("CheckInRecord1"), 1);
    EXPECT_EQ(Drawn(panel, 1), "3--");

    Tap(Day(1, "BuSign"));
    EXPECT_TRUE(host->Sent("TestADShowVideo", "sign"));
    // An abandoned video pays nothing, leaving 200 + 600 = 800, and the day can still be tried
    // again. The completed video below then adds that day's own 400, giving 1200.
    AnswerVideo(false);
    EXPECT_TRUE(Alerted("Only by watching the complete video can the endorsement be successful!"));
    EXPECT_EQ(Coins(), 800);

    Tap(Day(1, "BuSign"));
    AnswerVideo(true);
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(Saved("CheckInRecord1"), 2);
    EXPECT_EQ(Drawn(panel, 1), "--5");
    EXPECT_EQ(Saved("checkDayCount"), 2);  // catch-ups are not counted
    EXPECT_EQ(engine.settings().GetString("checkDay"), "2024/05/01");
}

TEST_F(SignIn, ACatchUpWatchedAfterTheCalendarWasClosedStillCounts) {
    SignToday(Open());
    NextDay(2);
    SignToday(Open());
    Tap(Day(1, "BuSign"));
    UIManager::Instance().HidePanel<SignPanel>();
    Advance(0.6);
    ASSERT_EQ(UIManager::Instance().FindPanel("SignPanel"), nullptr);
    // The answer arrives when no calendar exists, so payment and record must not depend on the
    // panel that asked for the video. The reopened calendar then draws the day from its saved
    // record.
    AnswerVideo(true);
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(Saved("CheckInRecord1"), 2);
    EXPECT_EQ(Drawn(Open(), 1), "--5");
}

TEST_F(SignIn, AClockSetBeforeTheFirstSignInLeavesNoDayToSign) {
    SignToday(Open());
    // The clock now reads April 30, one day before the saved checkDay, which makes the current day
    // negative. The loop starts at 1 because day 0 is already signed.
    clock->Advance(-86400);
    SignPanel* panel = Open();
    EXPECT_LT(panel->currentDay(), 0);
    for (int day = 1; day < 7; ++day) EXPECT_EQ(Drawn(panel, day), "3--") << day;
    panel->Sign(1);
    EXPECT_TRUE(Alerted("Signed in!"));
    EXPECT_EQ(Coins(), 200);
}

TEST_F(SignIn, TimesOfDayDoNotMatterOnlyCalendarDays) {
    clock->Set({2024, 5, 1, 23, 59, 0});
    SignToday(Open());
    // Only two minutes have passed, but the date has changed, so this is day 1 and pays 400.
    clock->Set({2024, 5, 2, 0, 1, 0});
    SignPanel* panel = Open();
    EXPECT_EQ(panel->currentDay(), 1);
    EXPECT_EQ(SignToday(panel), 400);
}

TEST_F(SignIn, FromTheEighthDayASignInStartsANewCalendarFromToday) {
    SignToday(Open());
    // May 10 is nine days after the first sign-in, beyond the indexes 0 to 6. Until a new sign-in
    // is made, only day 0 is offered and the other six days show none of the three children.
    NextDay(9);
    SignPanel* panel = Open();
    EXPECT_EQ(Drawn(panel, 0), "-4-");  // the fresh calendar's first day is offered
    for (int day = 1; day < 7; ++day) EXPECT_EQ(Drawn(panel, day), "---") << day;
    panel->BuSign(7);  // nothing to catch up before the new calendar begins
    EXPECT_EQ(Requests("sign"), 0);
    // Day 0 is named explicitly, because currentDay() is known to be 0 only after this sign-in has
    // moved checkDay to the new date.
    EXPECT_EQ(SignToday(panel, 0), 200);
    EXPECT_EQ(engine.settings().GetString("checkDay"), "2024/05/10");
    EXPECT_EQ(Saved("CheckInRecord0"), 2);
    for (int day = 1; day < 7; ++day) EXPECT_EQ(Saved("CheckInRecord" + std::to_string(day)), 1);
    EXPECT_EQ(panel->currentDay(), 0);
    for (int day = 1; day < 7; ++day) EXPECT_EQ(Drawn(panel, day), "3--") << day;
    NextDay();
    EXPECT_EQ(SignToday(Open()), 400);  // and the new week goes on
}

}  // namespace
