/*
 * Turns the host's native-ad JSON into typed records, and two of those records back into text for
 * the log. FromJson parses the text, then fills a fresh ZorlNaviteAdData through small Read
 * overloads chosen by the type of the field. These helpers leave a field alone when its key is
 * absent or null and throw when the kind is wrong. FromJson catches the throw and hands its words
 * back through error, so a message is taken whole or not at all.
 */
#include "game/host/ZorlNaviteAdData.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Reads `key` of `object` into `out` when present; a wrong kind throws with the key named.
void Read(const json& object, const char* key, std::string& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    if (!found->is_string()) throw std::runtime_error(std::string(key) + " is no text");
    out = found->get<std::string>();
}
void Read(const json& object, const char* key, int& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    // A number written with a fraction, such as 60.0, is held as floating point and is refused
    // here too.
    if (!found->is_number_integer())
        throw std::runtime_error(std::string(key) + " is no whole number");
    // Taken as 64 bits first, so that 3000000000 is refused with the key named; a direct read into
    // int would narrow it silently.
    const auto value = found->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::runtime_error(std::string(key) + " is out of range");
    out = static_cast<int>(value);
}
void Read(const json& object, const char* key, bool& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    if (!found->is_boolean()) throw std::runtime_error(std::string(key) + " is no true or false");
    out = found->get<bool>();
}
// Appends to out, which must therefore start empty, as the lists of a fresh item do. A null in
// place of the list counts as absent, but a null inside the list is no string and throws.
void Read(const json& object, const char* key, std::vector<std::string>& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    if (!found->is_array()) throw std::runtime_error(std::string(key) + " is no list");
    for (const json& entry : *found) {
        if (!entry.is_string()) throw std::runtime_error(std::string(key) + " holds no text");
        out.push_back(entry.get<std::string>());
    }
}
// The pointer refers into parent and is valid only while that value lives unchanged; nullptr
// stands for an absent or null key.
const json* Object(const json& parent, const char* key) {
    auto found = parent.find(key);
    if (found == parent.end() || found->is_null()) return nullptr;
    if (!found->is_object()) throw std::runtime_error(std::string(key) + " is no object");
    return &*found;
}

ZorlNaviteAdItem ReadItem(const json& entry) {
    if (!entry.is_object()) throw std::runtime_error("adList holds no object");
    ZorlNaviteAdItem item;
    Read(entry, "adId", item.adId);
    Read(entry, "title", item.title);
    Read(entry, "desc", item.desc);
    Read(entry, "source", item.source);
    Read(entry, "icon", item.icon);
    Read(entry, "imgUrlList", item.imgUrlList);
    Read(entry, "videoUrlList", item.videoUrlList);
    Read(entry, "videoRatio", item.videoRatio);
    Read(entry, "logoUrl", item.logoUrl);
    Read(entry, "clickBtnTxt", item.clickBtnTxt);
    Read(entry, "creativeType", item.creativeType);
    Read(entry, "interactionType", item.interactionType);
    return item;
}

}  // namespace

std::optional<ZorlNaviteAdData> ZorlNaviteAdData::FromJson(std::string_view text,
                                                           std::string& error) {
    // With exceptions switched off, malformed text yields a discarded value, which is no object
    // either, so the one test below covers broken JSON as well as a root that is a list or a
    // number.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        ZorlNaviteAdData data;
        // The code is not judged here: a well-formed message with code 404 is still returned, and
        // its user has to look at the value.
        Read(root, "code", data.code);
        auto list = root.find("adList");
        if (list != root.end() && !list->is_null()) {
            if (!list->is_array()) throw std::runtime_error("adList is no list");
            // One bad entry ends the whole read: when a good ad is followed by a number, ReadItem
            // throws and the good ad is dropped with data.
            for (const json& entry : *list) data.adList.push_back(ReadItem(entry));
        }
        if (const json* config = Object(root, "config")) {
            Read(*config, "closeBgBtn", data.config.closeBgBtn);
            Read(*config, "isTest", data.config.isTest);
            Read(*config, "isTextBtn", data.config.isTextBtn);
            Read(*config, "closeBtnWidth", data.config.closeBtnWidth);
            Read(*config, "closeBtnHeight", data.config.closeBtnHeight);
            Read(*config, "closePosX", data.config.closePosX);
            Read(*config, "closePosY", data.config.closePosY);
        }
        if (const json* icon = Object(root, "icon")) {
            Read(*icon, "type", data.icon.type);
            Read(*icon, "horizontal", data.icon.horizontal);
            Read(*icon, "vertical", data.icon.vertical);
            Read(*icon, "horizontal_num", data.icon.horizontal_num);
            Read(*icon, "vertical_num", data.icon.vertical_num);
        }
        return data;
    } catch (const std::exception& wrong) {
        error = wrong.what();
        return std::nullopt;
    }
}

std::string ZorlNaviteAdData::ToJson(const ZorlADConfig& c) {
    // Each inner pair starts with a string, so the library builds an object and not a list of
    // lists. Its default object type sorts the keys, so the log shows them in alphabetical order.
    return json{{"closeBgBtn", c.closeBgBtn},
                {"isTest", c.isTest},
                {"isTextBtn", c.isTextBtn},
                {"closeBtnWidth", c.closeBtnWidth},
                {"closeBtnHeight", c.closeBtnHeight},
                {"closePosX", c.closePosX},
                {"closePosY", c.closePosY}}
        .dump();
}

std::string ZorlNaviteAdData::ToJson(const ZorlIconAd& i) {
    return json{{"type", i.type},
                {"horizontal", i.horizontal},
                {"vertical", i.vertical},
                {"horizontal_num", i.horizontal_num},
                {"vertical_num", i.vertical_num}}
        .dump();
}
