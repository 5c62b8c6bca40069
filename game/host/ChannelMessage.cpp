/*
 * Parses one host message into a ChannelMessage. Three small readers share the parsed object and
 * one error string, and the first failure turns the later reads into no-ops. The channel and
 * platform names are converted to enum values last. Fields are written as they are read, so after
 * an error `out` may be partly filled and the caller must discard it.
 */
#include "game/host/ChannelMessage.h"

#include <cstdint>
#include <nlohmann/json.hpp>

std::string ChannelMessage::Read(const std::string& info, ChannelMessage& out) {
    // With `false` a syntax error throws nothing; it gives a discarded value, which the next line
    // tests.
    const nlohmann::json json = nlohmann::json::parse(info, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return "not a JSON object";
    std::string error;
    auto text = [&](const char* key, std::string& field) {
        const auto found = json.find(key);
        // An absent key leaves the field at its default, and an earlier error is kept so that the
        // message names the first bad key.
        if (found == json.end() || !error.empty()) return;
        if (!found->is_string())
            error = std::string("\"") + key + "\" is not a string";
        else
            field = found->get<std::string>();
    };
    auto flag = [&](const char* key, bool& field) {
        const auto found = json.find(key);
        if (found == json.end() || !error.empty()) return;
        if (!found->is_boolean())
            error = std::string("\"") + key + "\" is not a boolean";
        else
            field = found->get<bool>();
    };
    auto integer = [&](const char* key, int& field) {
        const auto found = json.find(key);
        if (found == json.end() || !error.empty()) return;
        // The range is tested in 64 bits before narrowing: 2147483648 is refused instead of
        // wrapping. A number written as 40.0 is refused too.
        if (!found->is_number_integer() || found->get<int64_t>() < INT32_MIN ||
            found->get<int64_t>() > INT32_MAX)
            error = std::string("\"") + key + "\" is not an integer";
        else
            field = found->get<int>();
    };
    std::string channelName, platformName;
    text("channelName", channelName);
    text("mail", out.mail);
    flag("moreGames", out.moreGames);
    flag("ysclBtn", out.ysclBtn);
    flag("showMail", out.showMail);
    flag("showAdIcon", out.showAdIcon);
    flag("showExit", out.showExit);
    flag("showLogout", out.showLogout);
    text("platform", platformName);
    flag("showSideCard", out.showSideCard);
    integer("safeSize", out.safeSize);
    text("entrance", out.entrance);
    text("SCIauthor", out.SCIauthor);
    text("SCInumber", out.SCInumber);
    integer("AGE", out.AGE);
    if (!error.empty()) return error;
    if (!channelName.empty()) {
        const auto channel = ParseChannel(channelName);
        if (!channel) return "unknown channel \"" + channelName + "\"";
        out.channel = *channel;
    } else if (json.contains("channelName")) {
        // An empty name and an absent key both leave `channelName` empty. Only the absent key is
        // allowed to mean Channel::Null.
        return "unknown channel \"\"";
    }
    if (!platformName.empty()) {
        const auto platform = ParsePlatform(platformName);
        if (!platform) return "unknown platform \"" + platformName + "\"";
        out.platform = *platform;
    } else if (json.contains("platform")) {
        return "unknown platform \"\"";
    }
    return {};
}
