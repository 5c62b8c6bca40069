#pragma once
// The system language, from a locale string such as "zh_CN.UTF-8" or "en-US"
// (the platform back end supplies the string: the environment on the desktop,
// navigator.language in the browser).
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Other
};

SystemLanguage LanguageFromLocale(std::string_view locale);
/// True for every Chinese variant.
bool IsChinese(SystemLanguage language);

}  // namespace engine
