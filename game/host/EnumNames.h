#pragma once
// Reading an enumeration value from its name (exact case) or its decimal value.
#include <optional>
#include <span>
#include <string_view>

#include "game/host/DecimalText.h"

template <class Enum>
std::optional<Enum> ParseEnumName(std::string_view text, std::span<const std::string_view> names) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<Enum>(i);
    const std::optional<int> value = ParseDecimalInt(text);
    if (!value || *value < 0 || static_cast<size_t>(*value) >= names.size()) return std::nullopt;
    return static_cast<Enum>(*value);
}
