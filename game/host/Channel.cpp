/*
 * Converts channels to host names and back through one shared table, so both directions agree.
 */
#include "game/host/Channel.h"

#include <array>

#include "game/host/EnumNames.h"

namespace {
// The position is the enum value: entry 14 is "oppo_rpk" because Channel::oppo_rpk is 14. A new
// channel needs its name at the matching place.
constexpr std::array<std::string_view, 27> kNames = {
    "Null",       "vivo",         "huawei",    "huawei_o",    "huawei_blank", "test",
    "xiaomi",     "oppo",         "honor",     "honor_o",     "douyin",       "douyin_rpk",
    "vivo_rpk",   "vivo_o_rpk",   "oppo_rpk",  "oppo_o_rpk",  "xiaomi_rpk",   "xiaomi_o_rpk",
    "huawei_rpk", "huawei_o_rpk", "honor_rpk", "honor_o_rpk", "google",       "g233",
    "wx",         "ohmo",         "other",
};
}  // namespace

std::string_view ChannelName(Channel channel) {
    // A negative value becomes a huge size_t, so the single upper-bound test below also catches
    // -1.
    const auto index = static_cast<size_t>(channel);
    return index < kNames.size() ? kNames[index] : std::string_view("Null");
}

std::optional<Channel> ParseChannel(std::string_view text) {
    return ParseEnumName<Channel>(text, kNames);
}

bool IsOppoGroup(Channel channel) {
    return channel == Channel::oppo || channel == Channel::oppo_rpk ||
           channel == Channel::oppo_o_rpk;
}
