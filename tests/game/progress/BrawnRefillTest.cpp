/*
 * Checks the time-based refill: whole 300-second intervals since a stored timestamp become brawns,
 * and the rest becomes countdown text. Each test stores a count and a timestamp, moves the manual
 * clock and calls RefillStep, then compares its result with the store and the saved settings. A
 * table covers single steps, and the later tests chain several steps to show how a renewed
 * timestamp affects the next one. Dropped refills, a clock set back and damaged timestamps are
 * covered too.
 */
#include <optional>
#include <string>

#include "ProgressFixture.h"

namespace {

// Equals the fixture clock's starting time.
const LocalDateTime kStamp{2024, 5, 1, 12, 0, 0};

// One refill step, `elapsed` seconds after the stored timestamp.
struct RefillCase {
    const char* name;
    int brawns;
    int elapsed;
    int brawnsAfter;
    // Empty when the count was at or above the cap before the step, so no countdown is to be
    // shown.
    std::optional<std::string> countdown;
    bool refilled;
};

void PrintTo(const RefillCase& c, std::ostream* os) {
    *os << c.name;
}

// The texts follow 300 - elapsed % 300: 901 s leaves 1, giving 299 s or 04:59, and -100 s gives
// 400 s or 06:40. A refill needs more than 300 s, so exactly 300 shows 05:00 without one. Seven
// brawns reaching 10 still show 05:00, because the count before the refill decides whether there
// is a text.
const RefillCase kRefills[] = {
    {"SevenAfterFifteenMinutes", 7, 900, 10, "05:00", true},
    {"NineAfterTenMinutesStaysNineAndRenews", 9, 600, 9, "05:00", true},
    {"EightAfterThreeIntervalsStaysEightAndRenews", 8, 901, 8, "04:59", true},
    {"EightAfterTwoIntervalsReachesTheCap", 8, 600, 10, "05:00", true},
    {"FiveAfterOneIntervalAndASecond", 5, 301, 6, "04:59", true},
    {"TenSecondsIn", 9, 10, 9, "04:50", false},
    {"ExactlyOneIntervalIsNotYetARefill", 9, 300, 9, "05:00", false},
    {"FullCountShowsNoCountdownButRenews", 10, 301, 10, std::nullopt, true},
    {"RewardedCountAboveTheCapStays", 19, 900, 19, std::nullopt, true},
    {"ClockSetBackShowsMoreThanFiveMinutes", 9, -100, 9, "06:40", false},
};

class RefillStep : public ProgressFixture, public ::testing::WithParamInterface<RefillCase> {};

}  // namespace

TEST_P(RefillStep, CountsWholeIntervalsSinceTheTimestamp) {
    const RefillCase& c = GetParam();
    store().Brawns(c.brawns);
    store().GetBrawnsTime(kStamp.GeneralText());
    clock_->Set(kStamp.AddSeconds(c.elapsed));

    const BrawnRefill step = store().RefillStep();

    EXPECT_EQ(step.countdownText, c.countdown);
    EXPECT_EQ(step.refilled, c.refilled);
    EXPECT_EQ(store().Brawns(), c.brawnsAfter);
    EXPECT_EQ(Saved().GetInt("TestBrawns"), c.brawnsAfter);
    // A refill stamps the current time, not the old stamp plus whole intervals; without a refill
    // the stamp stays untouched.
    const std::string expectedStamp =
        c.refilled ? clock_->Now().GeneralText() : kStamp.GeneralText();
    EXPECT_EQ(Saved().GetString("TestBrawnsTime"), expectedStamp);
    if (!c.refilled) {
        // Without a refill this field holds the seconds elapsed since the stamp, not the seconds
        // left; it is -100 when the clock was set back.
        EXPECT_EQ(store().nextGetBrawnsTime, c.elapsed);
    }
}

INSTANTIATE_TEST_SUITE_P(Store, RefillStep, ::testing::ValuesIn(kRefills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressFixture, FreshInstallThenThreeLevelsAndFifteenMinutes) {
    store().InitFirstRun();
    // Three plays take 10 down to 7, so the three intervals in 15 minutes fit exactly under the
    // cap.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store().SpendBrawnToPlay());
    EXPECT_EQ(store().RefillStep().countdownText, "05:00");

    clock_->Advance(15 * 60);
    const BrawnRefill step = store().RefillStep();

    EXPECT_TRUE(step.refilled);
    EXPECT_EQ(store().Brawns(), 10);
    EXPECT_EQ(Saved().GetString("TestBrawnsTime"), "2024/05/01 12:15:00");
    // Full again: the next step writes no countdown.
    EXPECT_FALSE(store().RefillStep().countdownText.has_value());
}

// A refill dropped at the cap still renews the timestamp: the countdown starts again.
TEST_F(ProgressFixture, ADroppedRefillStillRestartsTheCountdown) {
    store().Brawns(9);
    store().GetBrawnsTime(kStamp.GeneralText());
    // Two intervals would make 9 + 2 = 11, so both are dropped although one would have fitted.
    clock_->Set(kStamp.AddSeconds(600));
    EXPECT_TRUE(store().RefillStep().refilled);
    EXPECT_EQ(store().Brawns(), 9);
    clock_->Advance(1);
    EXPECT_EQ(store().RefillStep().countdownText, "04:59");
    // Together with the second above this makes 301 s since the renewed stamp, just past one
    // interval.
    clock_->Advance(300);
    EXPECT_TRUE(store().RefillStep().refilled);
    EXPECT_EQ(store().Brawns(), 10);  // one interval fits under the cap
}

TEST_F(ProgressFixture, TheRemainderOfAnIntervalIsDroppedAtARefill) {
    store().Brawns(5);
    store().GetBrawnsTime(kStamp.GeneralText());
    // 450 s holds one whole interval and 150 s over. Were the rest carried on, the text one second
    // later would be 02:29.
    clock_->Set(kStamp.AddSeconds(450));
    store().RefillStep();
    EXPECT_EQ(store().Brawns(), 6);
    // The new interval starts at the refill, not 150 s before it.
    clock_->Advance(1);
    EXPECT_EQ(store().RefillStep().countdownText, "04:59");
}

TEST_F(ProgressFixture, ClockSetBackWaitsUntilItPassesTheTimestampByAnInterval) {
    store().Brawns(4);
    store().GetBrawnsTime(kStamp.GeneralText());
    clock_->Set(kStamp.AddSeconds(-2 * 3600));
    // The clock starts 7200 s before the stamp. The last check, at 125 minutes, falls exactly 300
    // s after it, which is still no refill.
    for (int minutes = 0; minutes <= 125; minutes += 5) {
        EXPECT_FALSE(store().RefillStep().refilled) << minutes;
        clock_->Advance(5 * 60);
    }
    // The loop's final advance left the clock at 600 s, so it is set back to the first second that
    // gives a refill.
    clock_->Set(kStamp.AddSeconds(301));
    EXPECT_TRUE(store().RefillStep().refilled);
    EXPECT_EQ(store().Brawns(), 5);
}

TEST_F(ProgressFixture, RefillAcrossMidnight) {
    store().Brawns(6);
    store().GetBrawnsTime(LocalDateTime{2024, 12, 31, 23, 58, 0}.GeneralText());
    // 660 s hold two whole intervals, so 6 becomes 8 across the change of day and year.
    clock_->Set({2025, 1, 1, 0, 9, 0});  // 11 minutes later
    EXPECT_TRUE(store().RefillStep().refilled);
    EXPECT_EQ(store().Brawns(), 8);
    EXPECT_EQ(Saved().GetString("TestBrawnsTime"), "2025/01/01 00:09:00");
}

// A damaged timestamp is treated as now, rewritten and logged once; the menu keeps working.
TEST_F(ProgressFixture, UnreadableTimestampRestartsTheIntervalFromNow) {
    for (const char* damaged :
         {"garbage", "2024/13/01 00:00:00", "2024/02/30 10:00:00", "5/1/2024 12:00 PM"}) {
        settings().SetString("TestBrawnsTime", damaged);
        // The cached text would otherwise hide the damaged one: from the second pass on it holds
        // the stamp of the pass before.
        store().getBrawnsTime.clear();
        store().Brawns(3);
        engine::LogCapture log;

        const BrawnRefill first = store().RefillStep();
        clock_->Advance(10);
        const BrawnRefill second = store().RefillStep();

        // Two steps but one message: the first step stores a readable stamp, so the second has
        // nothing to report.
        EXPECT_EQ(log.Count("is unreadable"), 1) << damaged;
        EXPECT_FALSE(first.refilled);
        EXPECT_EQ(first.countdownText, "05:00");
        EXPECT_EQ(second.countdownText, "04:50");
        EXPECT_EQ(store().Brawns(), 3);
        // The stamp was written at the first step, 10 s before the clock's present time, and the
        // second step left it alone.
        EXPECT_EQ(Saved().GetString("TestBrawnsTime"), clock_->Now().AddSeconds(-10).GeneralText());
    }
}
