// Web back end: the system language is the browser's (navigator.language).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "internal/Locale.h"

namespace {

// Writes navigator.language ("" when absent) as UTF-8 into buffer, cut to size.
// clang-format off
EM_JS(void, BrawnNavigatorLanguage, (char* buffer, int size), {
    var text = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
    stringToUTF8(text, buffer, size);
});
// clang-format on

}  // namespace

namespace engine::platform {

std::string SystemLocale() {
    char buffer[64] = {};
    BrawnNavigatorLanguage(buffer, sizeof buffer);
    return buffer;
}

}  // namespace engine::platform
