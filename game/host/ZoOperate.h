#pragma once
// ZoOperate: the names of the host's operate events, also the placement tags
// of the lucky-bag panels' rewarded videos.
#include <string_view>

namespace ZoOperate {
inline constexpr std::string_view LBR = "Lucky bag rain";
inline constexpr std::string_view RP = "Random props";
}  // namespace ZoOperate
