#pragma once
// The system language as the system names it ("zh-CN" in a browser,
// "en_US.UTF-8" on Linux); the core maps it to the game's languages.
#include <functional>
#include <string>

namespace engine::platform {

/// Desktop: the first non-empty of LC_ALL, LC_MESSAGES, LANG (the order the C
/// library uses for messages). Web: navigator.language. "" when nothing is set.
std::string SystemLocale();

/// The desktop rule over any environment lookup (nullptr = unset); used by
/// SystemLocale with std::getenv and by tests with a table.
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& lookup);

}  // namespace engine::platform
