/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, first on plain C++ strings
 * and then through real Java strings. One table of valid texts serves both, so a Java string has
 * to agree with the direct conversion. Malformed input is never an error: it is replaced by U+FFFD
 * and the text around it is kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestJavaVm.h"
#include "hosts/android/JavaText.h"
#include "hosts/android/LocalRef.h"

namespace {

struct TextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Both ways: UTF-8 to UTF-16 and back give the other column.
const TextCase kRoundTrips[] = {
    {"Empty", "", u""},
    {"Ascii", "Coins", u"Coins"},
    {"Chinese", "客服邮箱:", u"客服邮箱:"},
    {"SurrogatePair", "🎁x", u"\U0001F381x"},
    {"TwoByteSequence", "×", u"\u00D7"},
    {"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(JavaTextTest, ConvertsBothWays) {
    for (const TextCase& text : kRoundTrips) {
        SCOPED_TRACE(text.name);
        EXPECT_EQ(hosts::Utf16FromUtf8(text.utf8), text.utf16);
        EXPECT_EQ(hosts::Utf8FromUtf16(text.utf16), text.utf8);
    }
}

// Each bad byte gives one replacement character, not each bad sequence: the cut-off pair E5 AE
// becomes two.
const TextCase kMalformedUtf8[] = {
    {"StrayContinuation", "a\x80z", u"a\uFFFDz"},
    {"TruncatedAtEnd", "a\xE5\xAE", u"a\uFFFD\uFFFD"},
    {"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

TEST(JavaTextTest, MalformedUtf8BecomesReplacementCharacters) {
    for (const TextCase& text : kMalformedUtf8) {
        SCOPED_TRACE(text.name);
        EXPECT_EQ(hosts::Utf16FromUtf8(text.utf8), text.utf16);
    }
}

TEST(JavaTextTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    // A high surrogate without its low half, then below a low one alone. Each becomes one
    // replacement character.
    EXPECT_EQ(hosts::Utf8FromUtf16(std::u16string(u"a") + char16_t(0xD83C) + u"b"), "a\uFFFDb");
    EXPECT_EQ(hosts::Utf8FromUtf16(std::u16string(1, char16_t(0xDF81))), "\uFFFD");
}

TEST(JavaTextTest, JavaStringsKeepEveryCharacter) {
    JNIEnv* env = TestJniEnv();
    for (const TextCase& text : kRoundTrips) {
        SCOPED_TRACE(text.name);
        hosts::LocalRef string(env, hosts::NewJavaString(env, text.utf8));
        ASSERT_TRUE(string);
        // Java counts UTF-16 units, so the emoji followed by x has length 3.
        EXPECT_EQ(env->GetStringLength(string.as<jstring>()),
                  static_cast<jsize>(text.utf16.size()));
        EXPECT_EQ(hosts::TextOfJavaString(env, string.as<jstring>()), text.utf8);
    }
    EXPECT_EQ(hosts::TextOfJavaString(env, nullptr), "");
}

}  // namespace
