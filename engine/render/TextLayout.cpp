/*
 * Lays out UTF-8 text in a box: it is decoded, split into paragraphs at newlines, broken into
 * lines, and given pens that are first relative to the line and block, then moved into place by
 * the alignment. Line breaking works in em, so the box width is divided by the text size
 * beforehand and advances are multiplied by it afterwards. MeasureText runs the same layout and
 * keeps only the size, so measured and laid out text agree.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool ClosesText(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U",.!?;:)]}%"
        U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300D\u300F\u3011\u3009\u300B"
        U"\u201D\u2019\u2026\u2014\uFF5E\u30FC";
    return kClosing.find(c) != std::u32string_view::npos;
}
bool OpensText(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{\uFF08\u300C\u300E\u3010\u3008\u300A\u201C\u2018";
    return kOpening.find(c) != std::u32string_view::npos;
}

// The order of the tests decides: no break before a space, so spaces stay at the end of a line,
// but always one after a space. In "ab cd" the only break is before c. Without spaces a break
// needs a wide character on one side, and punctuation can forbid it.
bool CanBreakBefore(char32_t previous, char32_t current) {
    if (IsSpace(current)) return false;
    if (IsSpace(previous)) return true;
    if (ClosesText(current) || OpensText(previous)) return false;
    return IsWide(previous) || IsWide(current);
}

struct Glyph {
    char32_t codepoint;
    int index;
    float advance;  // em
};

// One paragraph broken into lines; each line is [begin, end) of the paragraph.
std::vector<std::pair<size_t, size_t>> BreakLines(const Font& font,
                                                  const std::vector<Glyph>& glyphs,
                                                  float maxWidthEm) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t lineStart = 0;
    while (true) {
        float x = 0.0f;
        // Zero can stand for none because a break is recorded only past `lineStart`, so a real one
        // is at least 1.
        size_t lastBreak = 0;  // 0: none in this line
        size_t i = lineStart;
        size_t end = glyphs.size();
        for (; i < glyphs.size(); ++i) {
            if (i > lineStart && CanBreakBefore(glyphs[i - 1].codepoint, glyphs[i].codepoint))
                lastBreak = i;
            float advance = glyphs[i].advance;
            if (i > lineStart) advance += font.Kerning(glyphs[i - 1].index, glyphs[i].index);
            // The small tolerance keeps text from wrapping through rounding when the box is
            // exactly as wide as the line, as with a box sized by MeasureText.
            const bool overflows = x + advance > maxWidthEm * (1.0f + 1e-5f);
            // Spaces may hang over the edge, and the first glyph is accepted however narrow the
            // box, so each line makes progress. At 3 em with 1 em glyphs, "ab cd" breaks before c,
            // while "abcde" has no break and is cut into "abc" and "de".
            if (overflows && i > lineStart && !IsSpace(glyphs[i].codepoint)) {
                end = lastBreak > lineStart ? lastBreak : i;
                break;
            }
            x += advance;
        }
        // The rest fits. An empty paragraph also ends here and gives one empty line, which keeps
        // blank lines in the text.
        if (i == glyphs.size()) {
            lines.emplace_back(lineStart, glyphs.size());
            break;
        }
        // A wrapped line ends without the spaces at the break.
        size_t lineEnd = end;
        while (lineEnd > lineStart && IsSpace(glyphs[lineEnd - 1].codepoint)) --lineEnd;
        lines.emplace_back(lineStart, lineEnd);
        lineStart = end;
        while (lineStart < glyphs.size() && IsSpace(glyphs[lineStart].codepoint)) ++lineStart;
        if (lineStart == glyphs.size()) break;
    }
    return lines;
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style,
                      const Rect& box) {
    TextLayout layout;
    const float size = style.size;
    // Also guards the division by `size` below.
    if (size <= 0.0f) return layout;
    const float lineHeight = font.lineHeight() * size * style.lineSpacing;
    const float maxWidthEm =
        style.wrap && box.width > 0.0f ? box.width / size : std::numeric_limits<float>::infinity();

    // Paragraphs, then lines, with pens relative to each line's start and the block's top.
    const std::u32string codepoints = DecodeUtf8(text);
    std::vector<Glyph> paragraph;
    size_t start = 0;
    // `<=` gives the text after a final newline its own line: "a\n" has two lines, and an empty
    // text has one, with a line's height.
    while (start <= codepoints.size()) {
        size_t stop = codepoints.find(U'\n', start);
        if (stop == std::u32string::npos) stop = codepoints.size();
        paragraph.clear();
        for (size_t i = start; i < stop; ++i) {
            char32_t c = codepoints[i];
            if (c == U'\r') continue;
            if (c == U'\t') c = U' ';
            if (c < 0x20) continue;
            const int index = font.GlyphIndex(c);
            paragraph.push_back({c, index, font.Advance(index)});
        }
        for (const auto& [begin, end] : BreakLines(font, paragraph, maxWidthEm)) {
            LaidLine line;
            line.firstGlyph = layout.glyphs.size();
            line.baseline =
                static_cast<float>(layout.lines.size()) * lineHeight + font.ascent() * size;
            float x = 0.0f;
            for (size_t i = begin; i < end; ++i) {
                if (i > begin) x += font.Kerning(paragraph[i - 1].index, paragraph[i].index) * size;
                layout.glyphs.push_back({paragraph[i].codepoint,
                                         paragraph[i].index,
                                         {x, line.baseline},
                                         layout.lines.size()});
                x += paragraph[i].advance * size;
                // Trailing spaces move the pen but do not widen the line, so they do not shift
                // centred or right-aligned text.
                if (!IsSpace(paragraph[i].codepoint)) line.width = x;
            }
            line.glyphCount = layout.glyphs.size() - line.firstGlyph;
            layout.size.x = std::max(layout.size.x, line.width);
            layout.lines.push_back(line);
        }
        start = stop + 1;
    }
    layout.size.y = static_cast<float>(layout.lines.size()) * lineHeight;

    // Alignment moves each line and the whole block into the box.
    float top = box.y;
    if (style.vertical == VerticalAlign::Middle) top += (box.height - layout.size.y) * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) top += box.height - layout.size.y;
    float blockLeft = box.x;
    if (style.horizontal == HorizontalAlign::Center)
        blockLeft += (box.width - layout.size.x) * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) blockLeft += box.width - layout.size.x;
    layout.topLeft = {blockLeft, top};
    // Each line is aligned by its own width, the block by its widest line. Centred in a box 100
    // wide at x = 0, lines of 60 and 40 start at 20 and 30, and the block at 20.
    for (LaidLine& line : layout.lines) {
        float left = box.x;
        if (style.horizontal == HorizontalAlign::Center) left += (box.width - line.width) * 0.5f;
        if (style.horizontal == HorizontalAlign::Right) left += box.width - line.width;
        line.baseline += top;
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            layout.glyphs[g].pen += glm::vec2(left, top);
        }
    }
    return layout;
}

glm::vec2 MeasureText(const Font& font, std::string_view text, float size, float maxWidth,
                      float lineSpacing) {
    TextStyle style;
    style.size = size;
    style.lineSpacing = lineSpacing;
    // An infinite width turns wrapping off and is replaced by 0 in the box, so it stays out of the
    // alignment arithmetic. A finite width of 0 or less does not wrap either, since LayoutText
    // wraps only in a box with a positive width.
    style.wrap = maxWidth < std::numeric_limits<float>::infinity();
    return LayoutText(font, text, style, {0.0f, 0.0f, style.wrap ? maxWidth : 0.0f, 0.0f}).size;
}

}  // namespace engine
