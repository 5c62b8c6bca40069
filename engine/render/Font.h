#pragma once
// Font: a TrueType font read by stb_truetype. Metrics are in em (multiply by
// the text size in pixels); glyphs are rasterised on demand into the glyph
// atlas. The game ships one font for Chinese and Latin text.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Font;

struct FontResult {
    std::shared_ptr<Font> font;
    std::string error;  // empty on success

    bool ok() const { return font != nullptr; }
};

/// Pixel box of a rasterised glyph relative to the pen on the baseline (+Y down).
struct GlyphBox {
    int left = 0;
    int top = 0;  // negative: above the baseline
    int width = 0;
    int height = 0;
};

class Font {
public:
    /// Reads a .ttf, or face `faceIndex` of a .ttc collection.
    static FontResult FromBytes(std::vector<uint8_t> bytes, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font's glyph for a character; 0 (the "missing" box) when it has none.
    int GlyphIndex(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

    float ascent() const { return ascent_; }    // em above the baseline
    float descent() const { return descent_; }  // em below the baseline (positive)
    float lineGap() const { return lineGap_; }  // em between lines
    /// Baseline to baseline, em (typically 1.1 to 1.3).
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    /// Pen advance of a glyph, em.
    float Advance(int glyph) const;
    /// Extra advance between two glyphs, em (usually 0 or negative).
    float Kerning(int left, int right) const;

    GlyphBox Box(int glyph, float pixelSize) const;
    /// Rasterises the glyph's coverage (0..255) into `out` (rows `stride` bytes apart),
    /// which must hold Box(glyph, pixelSize).
    void Rasterize(int glyph, float pixelSize, std::span<uint8_t> out, int stride) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

}  // namespace engine
