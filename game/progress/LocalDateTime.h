#pragma once
// LocalDateTime: a date and time of the local wall clock, to the second, with
// the two text forms the game saves: the general form "2024/05/01 13:45:07"
// (refill timestamps) and the short date "2024/05/01" (sign-in day).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LocalDateTime {
    int year = 1970;  // e.g. 2024
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59

    /// Seconds since 1970/01/01 00:00:00 of the same local clock (negative before it).
    int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(int64_t seconds);
    /// Midnight of the same calendar day.
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
    /// This moment moved by `seconds` (may be negative).
    LocalDateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }

    /// "yyyy/MM/dd HH:mm:ss".
    std::string GeneralText() const;
    /// "yyyy/MM/dd".
    std::string ShortDateText() const;
    /// Reads GeneralText back; nothing for any other text or an impossible date.
    static std::optional<LocalDateTime> ParseGeneral(std::string_view text);
    /// Reads ShortDateText back as midnight of that day; nothing otherwise.
    static std::optional<LocalDateTime> ParseShortDate(std::string_view text);

    bool operator==(const LocalDateTime&) const = default;
};
