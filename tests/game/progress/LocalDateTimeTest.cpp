/*
 * Checks a calendar date and time as text, as fields and as a count of seconds from the start of
 * 1970. Valid values must survive both conversions unchanged, while malformed text and impossible
 * dates must yield no value. Arithmetic goes through seconds, so its cases sit where a minute,
 * day, month or year rolls over.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/progress/LocalDateTime.h"

TEST(LocalDateTime, GeneralTextRoundTrips) {
    // Covers a leap day, a year's end, the first second beyond a signed 32-bit count (2147483648)
    // and a time before 1970, whose count is negative.
    for (const LocalDateTime t :
         {LocalDateTime{2024, 2, 29, 23, 59, 59}, LocalDateTime{1999, 12, 31, 0, 0, 0},
          LocalDateTime{2038, 1, 19, 3, 14, 8}, LocalDateTime{1969, 7, 20, 20, 17, 40}}) {
        const std::string text = t.GeneralText();
        // An empty result compares unequal to t, so a failed parse is caught here too.
        ASSERT_EQ(LocalDateTime::ParseGeneral(text), t) << text;
        EXPECT_EQ(LocalDateTime::FromSeconds(t.ToSeconds()), t) << text;
    }
    EXPECT_EQ(LocalDateTime({2024, 5, 1, 7, 5, 3}).GeneralText(), "2024/05/01 07:05:03");
    EXPECT_EQ(LocalDateTime({2024, 5, 1, 7, 5, 3}).ShortDateText(), "2024/05/01");
}

TEST(LocalDateTime, ParsingRejectsOtherTextsAndImpossibleDates) {
    for (const char* text : {"", "garbage", "2024/05/01", "2024/05/01 12:00", "2024-05-01 12:00:00",
                             "2024/05/01 12:00:00 ", " 2024/05/01 12:00:00", "2023/02/29 12:00:00",
                             "2024/04/31 12:00:00", "2024/05/01 24:00:00", "2024/05/01 12:60:00",
                             "2024/00/10 12:00:00", "2024/5/1 12:00:00"})
        EXPECT_FALSE(LocalDateTime::ParseGeneral(text).has_value()) << '"' << text << '"';
    // The extra parentheses keep the macro from splitting the braces at their commas. A date alone
    // parses as midnight.
    EXPECT_EQ(LocalDateTime::ParseShortDate("2024/02/29"), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(LocalDateTime::ParseShortDate("2024/02/29 00:00:00").has_value());
}

TEST(LocalDateTime, SecondsCountAcrossMonthYearAndLeapDay) {
    EXPECT_EQ(LocalDateTime({1970, 1, 1, 0, 0, 0}).ToSeconds(), 0);
    EXPECT_EQ(LocalDateTime({1969, 12, 31, 23, 59, 59}).ToSeconds(), -1);
    EXPECT_EQ(LocalDateTime({2024, 12, 31, 23, 59, 30}).AddSeconds(45),
              (LocalDateTime{2025, 1, 1, 0, 0, 15}));
    // The same step of 86400 s reaches 29 February in 2024 but 1 March in 2023.
    EXPECT_EQ(LocalDateTime({2024, 2, 28, 12, 0, 0}).AddSeconds(86400),
              (LocalDateTime{2024, 2, 29, 12, 0, 0}));
    EXPECT_EQ(LocalDateTime({2023, 2, 28, 12, 0, 0}).AddSeconds(86400),
              (LocalDateTime{2023, 3, 1, 12, 0, 0}));
    EXPECT_EQ(LocalDateTime({2024, 3, 1, 0, 0, 5}).AddSeconds(-10),
              (LocalDateTime{2024, 2, 29, 23, 59, 55}));
}
