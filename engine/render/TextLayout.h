#pragma once
// Text layout: UTF-8 text to glyphs on baselines inside a box, with explicit
// line breaks ('\n'), wrapping (at spaces, and between Chinese characters
// except before closing or after opening punctuation), alignment and
// measuring. Positions are in the text's local units (pixels with an identity
// transform); the renderer rasterises the glyphs.
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw2d/DrawList2D.h"
#include "engine/draw2d/Utf8.h"
#include "engine/render/Font.h"

namespace engine {

struct LaidGlyph {
    char32_t codepoint = 0;
    int glyph = 0;        // in the font
    glm::vec2 pen{0.0f};  // origin on the baseline, local units
    size_t line = 0;
};

struct LaidLine {
    float width = 0.0f;     // without trailing spaces
    float baseline = 0.0f;  // local y
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // spaces included, in text order
    std::vector<LaidLine> lines;
    glm::vec2 size{0.0f};     // widest line, line count * line height
    glm::vec2 topLeft{0.0f};  // of the text block after alignment, local units
};

/// Lays out `text` in `box` with the style's size, wrapping, spacing and alignment.
TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style,
                      const Rect& box);

/// Width and height the text takes at `size` (em, local units) when lines wrap at `maxWidth`.
glm::vec2 MeasureText(const Font& font, std::string_view text, float size,
                      float maxWidth = std::numeric_limits<float>::infinity(),
                      float lineSpacing = 1.0f);

}  // namespace engine
