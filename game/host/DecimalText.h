#pragma once
// Whole numbers in decimal text, as the host writes them ("30", "-2").
#include <charconv>
#include <optional>
#include <string_view>

/// The number, or nothing unless the whole text is one decimal int.
inline std::optional<int> ParseDecimalInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
