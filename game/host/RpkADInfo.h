#pragma once
// RpkADInfo: ad parameters of a quick-app host, from a JSON object whose keys
// are the field names. The game defines the request but never sends it.
#include <optional>
#include <string>
#include <string_view>

struct RpkADInfo {
    int bannerInterval = 0;  // seconds between banner refreshes
    std::string BannerId;
    std::string NativeId;
    std::string RewardId;
    std::string InterstitialId;
    std::string bannerParam;
    bool AdMask = false;
    std::string AdvideoText;

    /// Reads the keys that are present and of the right type; nothing when the
    /// text is not JSON, `error` then says why. A JSON `null` gives nothing with no error.
    static std::optional<RpkADInfo> FromJson(std::string_view text, std::string& error);
};
