/*
 * Parses the host's ad parameters into a record whose missing or mistyped keys keep their
 * defaults.
 */
#include "game/host/RpkADInfo.h"

#include <nlohmann/json.hpp>

namespace {
// The type of the field picks the JSON type it accepts, with no conversion: for an int field 30 is
// taken, while "30" and 30.5 are skipped without an error.
template <class T>
void ReadIfPresent(const nlohmann::json& object, const char* key, T& field) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (found->is_string()) field = found->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) field = found->template get<bool>();
    } else {
        if (found->is_number_integer()) field = found->template get<int>();
    }
}
}  // namespace

std::optional<RpkADInfo> RpkADInfo::FromJson(std::string_view text, std::string& error) {
    error.clear();
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    // Valid JSON of another kind, such as null or an array, gives nothing and leaves `error`
    // empty.
    if (!document.is_object()) return std::nullopt;
    RpkADInfo info;
    ReadIfPresent(document, "bannerInterval", info.bannerInterval);
    ReadIfPresent(document, "BannerId", info.BannerId);
    ReadIfPresent(document, "NativeId", info.NativeId);
    ReadIfPresent(document, "RewardId", info.RewardId);
    ReadIfPresent(document, "InterstitialId", info.InterstitialId);
    ReadIfPresent(document, "bannerParam", info.bannerParam);
    ReadIfPresent(document, "AdMask", info.AdMask);
    ReadIfPresent(document, "AdvideoText", info.AdvideoText);
    return info;
}
