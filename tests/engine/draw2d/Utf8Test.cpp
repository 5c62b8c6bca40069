/*
 * Checks that DecodeUtf8 turns valid UTF-8 into code points and malformed bytes into replacement
 * characters without losing the valid text around them.
 */
#include <gtest/gtest.h>

#include "engine/draw2d/Utf8.h"

namespace {
constexpr char32_t kBad = engine::kReplacementCharacter;
}

TEST(Utf8, DecodesTextAndReplacesEachMalformedPieceOnce) {
    struct Case {
        const char* what;
        std::string_view text;
        std::u32string expected;
    };
    // A sequence that is valid as far as it goes but cut short gives one replacement, as F0 9F 92
    // before z does. Where the second byte is not allowed after the first, as in E0 80 AF, each
    // byte gives its own, here three.
    const Case cases[] = {
        {"ascii and CJK", "a拳", {U'a', U'拳'}},
        {"two bytes", "\xC3\xA9", {U'\u00E9'}},
        {"four bytes", "\xF0\x9F\x92\xA5!", {U'\U0001F4A5', U'!'}},
        {"three-byte sequence cut at the end", "\xE6\x8B", {kBad}},
        {"four-byte sequence cut before a letter", "\xF0\x9F\x92z", {kBad, U'z'}},
        {"stray byte", "\xFFz", {kBad, U'z'}},
        {"lone continuation byte",
         "a\x80"
         "b",
         {U'a', kBad, U'b'}},
        {"overlong slash", "\xC0\xAF", {kBad, kBad}},
        {"overlong three bytes", "\xE0\x80\xAF", {kBad, kBad, kBad}},
        {"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        {"largest codepoint", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.text), c.expected) << c.what;
}
