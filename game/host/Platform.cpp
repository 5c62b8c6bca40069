/*
 * Converts platform values to names and back through one table, whose order must follow the enum's
 * numbers.
 */
#include "game/host/Platform.h"

#include <array>

#include "game/host/EnumNames.h"

namespace {
constexpr std::array<std::string_view, 8> kNames = {"Android", "Ios",   "WebGL", "Ohmo",
                                                    "Rpk",     "Ohter", "Pc",    "Null"};
}  // namespace

std::string_view PlatformName(Platform platform) {
    // A negative value wraps to a huge index, so it also ends as "Null".
    const auto index = static_cast<size_t>(platform);
    return index < kNames.size() ? kNames[index] : std::string_view("Null");
}

std::optional<Platform> ParsePlatform(std::string_view text) {
    return ParseEnumName<Platform>(text, kNames);
}
