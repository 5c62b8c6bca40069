/*
 * Checks how ParseOptions turns a list of arguments into options or an error text. An empty error
 * means success, so the tests assert it before they read the options, and a refused command line
 * stops the test with a plain message.
 */
#include <gtest/gtest.h>

#include "Options.h"

using app::ParseOptions;

TEST(Options, AutomationCommandLine) {
    const auto parsed =
        ParseOptions({"--headless", "--host", "stdio", "--seed", "7", "--prefs", "/tmp/p.json"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.host, "stdio");
    EXPECT_EQ(parsed.options.seed, 7ull);
    EXPECT_EQ(parsed.options.prefs, "/tmp/p.json");
}

TEST(Options, AutoplayIsOffUnlessAsked) {
    EXPECT_FALSE(ParseOptions({"--headless"}).options.autoplay);
    const auto parsed = ParseOptions({"--headless", "--autoplay"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.autoplay);
}

// No --frames is given, so the 60 has to come from the parser's default.
TEST(Options, ScreenshotDefaultsToSixtyFrames) {
    const auto parsed = ParseOptions({"--screenshot", "out.png"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.frames, 60L);
}

TEST(Options, GalleryTakesItsFolder) {
    const auto parsed = ParseOptions({"--gallery", "/tmp/pictures"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.gallery, "/tmp/pictures");
}

TEST(Options, WindowSizeIsWidthByHeight) {
    // An empty command line is valid and leaves the default width.
    EXPECT_EQ(ParseOptions({}).options.windowWidth, 1280);
    const auto parsed = ParseOptions({"--window", "1560x720"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.windowWidth, 1560);
    EXPECT_EQ(parsed.options.windowHeight, 720);
}

TEST(Options, RejectsWhatItCannotDo) {
    // Each case pairs a command line with a fragment its error must contain. "10x720" has the same
    // form as the accepted "1560x720", so there it is the width of 10 that is refused, not the
    // spelling.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--host", "android"}, "unknown host"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--frames", "0"}, "--frames"},
        {{"--prefs"}, "needs a value"},
        {{"--bogus"}, "unknown option"},
        {{"--headless", "--screenshot", "a.png"}, "needs a window"},
        {{"--gallery"}, "needs a value"},
        {{"--headless", "--gallery", "out"}, "--gallery needs a window"},
        {{"--host", "stdio", "--gallery", "out"}, "--gallery needs a window"},
        {{"--window", "1560"}, "--window needs"},
        {{"--window", "1560x"}, "--window needs"},
        {{"--window", "10x720"}, "--window needs"},
        {{"--window", "x720"}, "--window needs"},
    };
    for (const auto& [arguments, fragment] : cases) {
        const auto parsed = ParseOptions(arguments);
        // Matching a fragment leaves the rest of the wording free to change. If a bad command line
        // were accepted, its error would be empty and the search would fail here.
        EXPECT_NE(parsed.error.find(fragment), std::string::npos) << parsed.error;
    }
}
