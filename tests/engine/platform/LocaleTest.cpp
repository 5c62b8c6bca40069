// The desktop's system language: LC_ALL, then LC_MESSAGES, then LANG.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/internal/Locale.h"

namespace engine::platform {
namespace {

struct LocaleCase {
    std::string name;
    // A name missing from the map stands for an unset variable, while one mapped to "" is set but
    // empty.
    std::map<std::string, std::string> environment;
    std::string expected;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalePrecedence : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocalePrecedence, TakesTheFirstNonEmptyVariable) {
    const LocaleCase& c = GetParam();
    // Imitates getenv, with a null pointer for an unset name. The returned pointer leads into the
    // case's own map, which outlives the call.
    auto lookup = [&c](const char* name) -> const char* {
        auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LocaleFromEnvironment(lookup), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalePrecedence,
    testing::Values(
        LocaleCase{"AllWins",
                   {{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "de_DE"}},
                   "zh_CN.UTF-8"},
        LocaleCase{"MessagesBeforeLang", {{"LC_MESSAGES", "en_GB"}, {"LANG", "de_DE"}}, "en_GB"},
        LocaleCase{"EmptyCountsAsUnset",
                   {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_TW.UTF-8"}},
                   "zh_TW.UTF-8"},
        LocaleCase{"CtypeIsNotConsulted", {{"LANG", "C"}, {"LC_CTYPE", "zh_CN.UTF-8"}}, "C"},
        LocaleCase{"NothingSet", {}, ""}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// Changes the real environment of the process, so the old values are put back before the result is
// checked.
TEST(SystemLocale, ReadsTheProcessEnvironment) {
    std::string saved[3];
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The values are copied because a later setenv may invalidate the pointer that getenv
    // returned.
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    // An empty LC_ALL has to be passed over, which makes LC_MESSAGES win over LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    std::string locale = SystemLocale();
    for (int i = 0; i < 3; ++i) {
        // An empty copy is taken to mean the variable was not set, so it is removed.
        if (saved[i].empty())
            unsetenv(names[i]);
        else
            setenv(names[i], saved[i].c_str(), 1);
    }
    EXPECT_EQ(locale, "zh_CN.UTF-8");
}

}  // namespace
}  // namespace engine::platform
