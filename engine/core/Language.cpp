/*
 * Turns a locale name into a language value by lowercasing it, unifying separators and comparing
 * the leading code. Chinese is further split by script or region.
 */
#include "Language.h"

#include <cctype>
#include <string>

namespace engine {

SystemLanguage LanguageFromLocale(std::string_view locale) {
    std::string lower;
    for (char c : locale)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (char& c : lower)
        if (c == '-') c = '_';
    if (lower.empty() || lower == "c" || lower.rfind("c.", 0) == 0 || lower == "posix")
        return SystemLanguage::Unknown;
    // Cuts at the first separator, encoding or modifier: "zh-TW.UTF-8" has become "zh_tw.utf-8"
    // and yields "zh", while "en" stays whole.
    const std::string code = lower.substr(0, lower.find_first_of("_.@"));
    if (code == "zh") {
        // These marks are searched in the whole name, since script and region may both follow the
        // code. Plain "zh" has neither and stays the general Chinese value.
        const bool traditional =
            lower.find("_tw") != std::string::npos || lower.find("_hk") != std::string::npos ||
            lower.find("_mo") != std::string::npos || lower.find("hant") != std::string::npos;
        const bool simplified = lower.find("_cn") != std::string::npos ||
                                lower.find("_sg") != std::string::npos ||
                                lower.find("hans") != std::string::npos;
        if (traditional) return SystemLanguage::ChineseTraditional;
        if (simplified) return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    if (code == "en") return SystemLanguage::English;
    return SystemLanguage::Other;
}

bool IsChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

}  // namespace engine
