#pragma once
// Command line of the game binary `brawncity`.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;         // --headless: no window, null back ends, fixed 1/60 s frames
    bool autoplay = false;         // --autoplay: the autopilot plays every level that runs
    std::string host = "desktop";  // --host desktop|stdio
    std::optional<unsigned long long> seed;  // --seed N: deterministic random draws
    std::optional<std::string> prefs;        // --prefs PATH: settings file
    std::optional<std::string> screenshot;   // --screenshot FILE: write a PNG after --frames frames
    std::optional<long> frames;              // --frames N: run N frames, then quit
    std::optional<std::string> gallery;      // --gallery DIR: picture every panel into DIR, quit
    bool frameStats = false;  // --frame-stats: log each scene's frame times (mean, 95th pct)
    std::string content = "";  // --content DIR: content folder (default: next to the binary)
    int windowWidth = 1280;    // --window WxH: the window's size in points (a phone's aspect...)
    int windowHeight = 720;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace app
