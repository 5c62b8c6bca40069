#pragma once
// The text form of the settings: one JSON object
//   {"version":1,"ints":{"Coins":2500},"floats":{"MusicValue":0.5},"strings":{"Name":"…"}}
// Reading checks every value on its own: a value of the wrong type, an integer
// outside the int range or with a fraction, a float outside the float range is
// dropped (and named in `dropped`) while the others are kept. Reading streams
// the text and builds no tree, so its depth and size cost no stack.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SettingsValues {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
};

struct SettingsReadResult {
    /// False when the text is no JSON object at all; `error` says why.
    bool readable = false;
    std::string error;
    SettingsValues values;
    /// One entry per value that was dropped, e.g. "ints/Coins: not an integer".
    std::vector<std::string> dropped;
};

SettingsReadResult ReadSettingsDocument(std::string_view text);
/// The document for `values`; ReadSettingsDocument reads it back unchanged.
std::string WriteSettingsDocument(const SettingsValues& values);

}  // namespace engine
