/*
 * Decodes UTF-8 in one pass over the bytes. Classify turns a lead byte into the sequence length,
 * its payload bits and the range allowed for the second byte; DecodeUtf8 then adds six bits per
 * continuation byte. The output never holds more codepoints than the input has bytes, so one
 * reservation is enough.
 */
#include "Utf8.h"

namespace engine {

namespace {
// The bytes a sequence may continue with after its lead byte (Unicode table 3-7):
// narrower second bytes rule out overlong forms, surrogates and values past U+10FFFF.
struct Lead {
    int length = 0;  // 0: not a lead byte
    char32_t bits = 0;
    unsigned char secondMin = 0x80, secondMax = 0xBF;
};

Lead Classify(unsigned char byte) {
    if (byte < 0x80) return {1, byte};
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (byte >= 0xC2 && byte <= 0xDF) return {2, char32_t(byte & 0x1F)};
    if (byte == 0xE0) return {3, 0, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x0D, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, char32_t(byte & 0x0F)};
    if (byte == 0xF0) return {4, 0, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, char32_t(byte & 0x07)};
    if (byte == 0xF4) return {4, 4, 0x80, 0x8F};
    return {};
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const Lead lead = Classify(static_cast<unsigned char>(text[i]));
        if (lead.length == 0) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        char32_t codepoint = lead.bits;
        size_t taken = 1;
        for (; taken < static_cast<size_t>(lead.length) && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            const unsigned char min = taken == 1 ? lead.secondMin : 0x80;
            const unsigned char max = taken == 1 ? lead.secondMax : 0xBF;
            // The offending byte is not consumed, so it is classified afresh as a lead: E2 82 41
            // gives U+FFFD and then 'A'.
            if (next < min || next > max) break;
            // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out.push_back(taken == static_cast<size_t>(lead.length) ? codepoint
                                                                : kReplacementCharacter);
        i += taken;
    }
    return out;
}

}  // namespace engine
