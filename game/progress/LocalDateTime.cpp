/*
 * Converts between calendar fields, a count of seconds and the two saved text forms. Arithmetic
 * goes through a day count, so month lengths and leap years are handled in just two helpers,
 * DaysFromCivil and its inverse CivilFromDays. Parsing reads fixed-width fields from left to right
 * with a shared position, then accepts the result only if the text is used up and the date exists.
 */
#include "game/progress/LocalDateTime.h"

#include <cstdio>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970/01/01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // therefore belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0. For 1 May the formula gives (153 * 2 + 2) / 5 = 61,
    // the 31 + 30 days of March and April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365; otherwise the last days of a long era would
    // land in a later year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds down where C++ rounds towards zero. FromSeconds needs this before 1970: -1 second becomes
// day -1 with 86399 seconds left, which is 1969/12/31 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

bool IsValid(const LocalDateTime& t) {
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return false;
    // The day exists when it survives a round trip through the day count.
    int y, m, d;
    // 2023/02/29 comes back as 2023/03/01, so the comparison fails and the date is refused.
    CivilFromDays(DaysFromCivil(t.year, t.month, t.day), y, m, d);
    return y == t.year && m == t.month && d == t.day;
}

// Reads exactly `digits` decimal digits at `at`; advances `at`.
bool ReadNumber(std::string_view text, size_t& at, int digits, int& value) {
    if (at + digits > text.size()) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return true;
}

bool ReadChar(std::string_view text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

bool ReadDate(std::string_view text, size_t& at, LocalDateTime& t) {
    return ReadNumber(text, at, 4, t.year) && ReadChar(text, at, '/') &&
           ReadNumber(text, at, 2, t.month) && ReadChar(text, at, '/') &&
           ReadNumber(text, at, 2, t.day);
}

}  // namespace

int64_t LocalDateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t rest = seconds - days * kSecondsPerDay;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string LocalDateTime::GeneralText() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text;
}

std::string LocalDateTime::ShortDateText() const {
    char text[24];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::ParseGeneral(std::string_view text) {
    LocalDateTime t;
    size_t at = 0;
    const bool read = ReadDate(text, at, t) && ReadChar(text, at, ' ') &&
                      ReadNumber(text, at, 2, t.hour) && ReadChar(text, at, ':') &&
                      ReadNumber(text, at, 2, t.minute) && ReadChar(text, at, ':') &&
                      ReadNumber(text, at, 2, t.second);
    // The position must have reached the end, so a valid date followed by even one space is
    // refused.
    if (!read || at != text.size() || !IsValid(t)) return std::nullopt;
    return t;
}

std::optional<LocalDateTime> LocalDateTime::ParseShortDate(std::string_view text) {
    LocalDateTime t;
    size_t at = 0;
    // The time fields keep their zero defaults, which makes the result midnight.
    if (!ReadDate(text, at, t) || at != text.size() || !IsValid(t)) return std::nullopt;
    return t;
}
