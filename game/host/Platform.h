#pragma once
// Platform: the host's platform as reported in the channel record (carried, not acted on).
#include <optional>
#include <string_view>

enum class Platform : int {
    Android = 0,
    Ios = 1,
    WebGL = 2,
    Ohmo = 3,
    Rpk = 4,
    Ohter = 5,
    Pc = 6,
    Null = 7
};

std::string_view PlatformName(Platform platform);
/// A value name in exact case, or a decimal value 0..7; nothing otherwise.
std::optional<Platform> ParsePlatform(std::string_view text);
