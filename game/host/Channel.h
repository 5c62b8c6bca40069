#pragma once
// Channel: the distribution channel the host reports (by the value's name).
#include <optional>
#include <string_view>

enum class Channel : int {
    Null = 0,
    vivo = 1,
    huawei = 2,
    huawei_o = 3,
    huawei_blank = 4,
    test = 5,
    xiaomi = 6,
    oppo = 7,
    honor = 8,
    honor_o = 9,
    douyin = 10,
    douyin_rpk = 11,
    vivo_rpk = 12,
    vivo_o_rpk = 13,
    oppo_rpk = 14,
    oppo_o_rpk = 15,
    xiaomi_rpk = 16,
    xiaomi_o_rpk = 17,
    huawei_rpk = 18,
    huawei_o_rpk = 19,
    honor_rpk = 20,
    honor_o_rpk = 21,
    google = 22,
    g233 = 23,
    wx = 24,
    ohmo = 25,
    other = 26,
};

/// The value's name as the host sends it ("oppo_rpk").
std::string_view ChannelName(Channel channel);
/// A value name in exact case, or a decimal value 0..26; nothing otherwise.
std::optional<Channel> ParseChannel(std::string_view text);
/// oppo, oppo_rpk and oppo_o_rpk: some controls are hidden for them.
bool IsOppoGroup(Channel channel);
