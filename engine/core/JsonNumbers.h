#pragma once
// Reading numbers from outside JSON without wrapping, truncating or overflowing:
// a value that does not fit is no value.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

/// The int a JSON number stands for: a whole number within the int range
/// (12 and 12.0, not 12.75, 2147483648 or 1e20); nothing for anything else.
inline std::optional<int> JsonToInt(const nlohmann::json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || number != std::trunc(number) || number < kMin ||
            number > kMax)
            return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}

/// The float a JSON number stands for: finite and within the float range; nothing otherwise.
inline std::optional<float> JsonToFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

}  // namespace engine
