#pragma once
// Language: the language of the run (chosen once from the system language).
#include <string_view>

enum class Language : int { English = 0, Chinese = 1 };

inline std::string_view LanguageName(Language language) {
    return language == Language::Chinese ? "Chinese" : "English";
}
