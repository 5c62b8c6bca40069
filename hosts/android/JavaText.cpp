/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and applies those conversions
 * to JNI strings. Towards Java, DecodeUtf8 yields code points that are written as one unit or a
 * surrogate pair; on the way back, pairs are joined before AppendUtf8 writes the bytes. Damaged
 * text stops neither direction: the scan goes on after the replaced part.
 */
#include "JavaText.h"

#include <vector>

namespace hosts {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one code point at `at` and moves past it; a malformed sequence reads
// as U+FFFD and moves past its first byte only.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    // The caller must keep `at` below text.size(), because this byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t point = 0;
    char32_t smallest = 0;  // below it the sequence is overlong
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    // Tested before the loop so that its reads stay inside the text. A text ending in E2 82 gives
    // two U+FFFD, one for each leftover byte.
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            ++at;
            return kReplacement;
        }
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC, the euro sign.
        point = (point << 6) | (byte & 0x3F);
    }
    // C0 80 decodes to 0, below its minimum of 0x80, so it does not pass as a NUL.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return point;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: one to three bytes give one unit, and four bytes give two.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const char32_t point = DecodeUtf8(text, at);
        if (point < 0x10000) {
            out += static_cast<char16_t>(point);
        } else {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower bits 0x200 make the pair D83D
            // DE00.
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = text[at];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        } else {
            // A half without its partner uses up one unit only, so D83D followed by 'A' gives
            // U+FFFD and then 'A'.
            AppendUtf8(out, high || low ? kReplacement : unit);
        }
    }
    return out;
}

jstring NewJavaString(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = Utf16FromUtf8(text);
    const std::vector<jchar> units(utf16.begin(), utf16.end());
    const jchar none = 0;  // an empty vector may have no storage to point at
    return env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
}

std::string TextOfJavaString(JNIEnv* env, jstring string) {
    if (!string) return {};
    const jsize length = env->GetStringLength(string);
    std::vector<jchar> units(static_cast<size_t>(length));
    // This copies into a local buffer, so there are no string characters to release afterwards.
    env->GetStringRegion(string, 0, length, units.data());
    return Utf8FromUtf16(std::u16string(units.begin(), units.end()));
}

}  // namespace hosts
