/*
 * Turns the argument list into Options or into one error message. ParseOptions reads from left to
 * right and stops at the first mistake; rules that involve several flags are checked after the
 * loop, so the order of the flags does not matter. Fields read before a mistake keep their values,
 * so a caller must look at the error before using the options.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>

namespace app {

namespace {
// Accepts text only if all of it is a number that fits: "12" passes, while "12x", an empty text
// and an overflowing number fail. Signs are accepted, so callers check the range themselves.
bool ParseWhole(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would make
    // a good number fail.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
}  // namespace

std::string Usage() {
    return "usage: brawncity [--headless] [--host desktop|stdio] [--seed N] [--prefs PATH]\n"
           "                 [--content DIR] [--frames N] [--screenshot FILE] [--gallery DIR]\n"
           "                 [--autoplay] [--window WxH] [--frame-stats]\n";
}

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the next argument as the flag's value and moves the loop's own index past it, so
        // it is not read again as a flag. The value is taken even when it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                result.error = flag + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        long long number = 0;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--frame-stats") {
            o.frameStats = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--host") {
            // On a missing value the lambda has already set the error, and break leaves the
            // argument loop.
            if (!value(text)) break;
            if (text != "desktop" && text != "stdio") {
                result.error = "unknown host: " + text;
                break;
            }
            o.host = text;
        } else if (flag == "--seed") {
            if (!value(text)) break;
            // A negative number parses, so it is refused here, before the cast to an unsigned
            // type.
            if (!ParseWhole(text, number) || number < 0) {
                result.error = "--seed needs a whole number";
                break;
            }
            o.seed = static_cast<unsigned long long>(number);
        } else if (flag == "--frames") {
            if (!value(text)) break;
            if (!ParseWhole(text, number) || number <= 0) {
                result.error = "--frames needs a positive whole number";
                break;
            }
            o.frames = static_cast<long>(number);
        } else if (flag == "--prefs") {
            if (!value(text)) break;
            o.prefs = text;
        } else if (flag == "--screenshot") {
            if (!value(text)) break;
            o.screenshot = text;
        } else if (flag == "--gallery") {
            if (!value(text)) break;
            o.gallery = text;
        } else if (flag == "--window") {
            if (!value(text)) break;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" is not a whole number. The upper bound also keeps the casts to int
            // below in range.
            const size_t x = text.find('x');
            long long width = 0;
            long long height = 0;
            if (x == std::string::npos || !ParseWhole(text.substr(0, x), width) ||
                !ParseWhole(text.substr(x + 1), height) || width < 64 || height < 64 ||
                width > 8192 || height > 8192) {
                result.error = "--window needs WIDTHxHEIGHT, each 64 to 8192";
                break;
            }
            o.windowWidth = static_cast<int>(width);
            o.windowHeight = static_cast<int>(height);
        } else if (flag == "--content") {
            if (!value(text)) break;
            o.content = text;
        } else {
            result.error = "unknown option: " + flag;
            break;
        }
    }
    // These checks run only without an earlier error, so the first message is the one reported.
    if (result.error.empty() && o.screenshot && o.headless)
        result.error = "--screenshot needs a window (drop --headless)";
    if (result.error.empty() && o.gallery && (o.headless || o.host != "desktop"))
        result.error = "--gallery needs a window and the desktop host";
    // GameApp takes the picture when the frame limit is reached, so a screenshot needs a limit; 60
    // frames are one second of game time.
    if (result.error.empty() && o.screenshot && !o.frames) o.frames = 60;
    return result;
}

}  // namespace app
