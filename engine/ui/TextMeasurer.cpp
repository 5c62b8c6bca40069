/*
 * Estimates text size without a font by adding up fixed advances in em and wrapping greedily, word
 * by word. The font size is applied only to the final result.
 */
#include "TextMeasurer.h"

#include <algorithm>
#include <string>

#include "engine/draw2d/Utf8.h"

namespace engine::ui {

// Both ends of each range are included. Half-width katakana such as U+FF71 lie outside them and
// count as narrow.
bool IsWideCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {
constexpr float kWideAdvance = 1.0f;
constexpr float kNarrowAdvance = 0.55f;
constexpr float kSpaceAdvance = 0.3f;
constexpr float kLineHeight = 1.2f;

float Advance(char32_t c) {
    if (c == U' ') return kSpaceAdvance;
    return IsWideCharacter(c) ? kWideAdvance : kNarrowAdvance;
}
}  // namespace

glm::vec2 ApproximateTextMeasurer::Measure(std::string_view text, float size, float maxWidth,
                                           float lineSpacing) const {
    const std::u32string codepoints = DecodeUtf8(text);
    if (codepoints.empty()) return {0.0f, 0.0f};
    // The floor on size avoids dividing by zero; an infinite maxWidth stays infinite, so nothing
    // wraps.
    const float limit = maxWidth / std::max(size, 1e-6f);  // in em
    float widest = 0.0f;
    int lines = 1;
    float lineWidth = 0.0f;  // em, without trailing spaces
    float pending = 0.0f;    // em of spaces after the last word
    size_t i = 0;
    while (i < codepoints.size()) {
        const char32_t c = codepoints[i];
        if (c == U'\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = pending = 0.0f;
            ++lines;
            ++i;
            continue;
        }
        if (c == U' ') {
            pending += kSpaceAdvance;
            ++i;
            continue;
        }
        // A word: a run of narrow characters, or a single wide character.
        size_t end = i + 1;
        float word = Advance(c);
        // A wide character is a word by itself, which allows a break on either side of it.
        if (!IsWideCharacter(c)) {
            while (end < codepoints.size() && codepoints[end] != U' ' && codepoints[end] != U'\n' &&
                   !IsWideCharacter(codepoints[end]))
                word += Advance(codepoints[end++]);
        }
        // The first word of a line is never moved down, so an overlong word overflows instead of
        // leaving an empty line. "Play now" at size 36 and maxWidth 144 has a limit of 4 em; 2.2 +
        // 0.3 + 1.65 = 4.15 exceeds it, giving two lines, 79.2 wide and 86.4 high.
        if (lineWidth > 0.0f && lineWidth + pending + word > limit) {
            widest = std::max(widest, lineWidth);
            ++lines;
            lineWidth = word;
        } else {
            lineWidth += pending + word;
        }
        pending = 0.0f;
        i = end;
    }
    widest = std::max(widest, lineWidth);
    return {widest * size, static_cast<float>(lines) * kLineHeight * lineSpacing * size};
}

}  // namespace engine::ui
