/*
 * Reads a font with stb_truetype and answers questions about its glyphs. FromBytes checks the data
 * and builds the Impl, the constructor derives the vertical metrics from it, and later calls query
 * the same parsed info. Callers turn a character into a glyph index with GlyphIndex first; the
 * other glyph methods take that index. Metrics come out in em, while Box and Rasterize also scale
 * by pixelSize.
 */
#include "engine/render/Font.h"

#include <unordered_map>

// stb_truetype is compiled here with static linkage, so another module's copy
// cannot clash with ours.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

struct Font::Impl {
    // info points into this buffer, so it must stay unchanged for the Impl's life.
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    float emScale = 1.0f;  // font units -> em
    mutable std::unordered_map<char32_t, int> glyphCache;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * impl_->emScale;
    // stb_truetype gives a descent below the baseline as negative; the sign flips so that
    // lineHeight can add it.
    descent_ = static_cast<float>(-descent) * impl_->emScale;
    lineGap_ = static_cast<float>(lineGap) * impl_->emScale;
}

Font::~Font() = default;

FontResult Font::FromBytes(std::vector<uint8_t> bytes, int faceIndex) {
    if (bytes.empty()) return {nullptr, "not a font: no bytes"};
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), faceIndex);
    if (offset < 0) return {nullptr, "not a font: no face " + std::to_string(faceIndex)};
    if (!stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
        return {nullptr, "not a font: the TrueType tables cannot be read"};
    }
    // One em mapped to one pixel: with 1000 units per em this is 0.001, so an advance of 500
    // becomes 0.5 em.
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    return {std::shared_ptr<Font>(new Font(std::move(impl))), {}};
}

int Font::GlyphIndex(char32_t codepoint) const {
    auto found = impl_->glyphCache.find(codepoint);
    if (found != impl_->glyphCache.end()) return found->second;
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    // Characters the font lacks are cached too, as glyph 0.
    impl_->glyphCache.emplace(codepoint, glyph);
    return glyph;
}

float Font::Advance(int glyph) const {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &leftBearing);
    return static_cast<float>(advance) * impl_->emScale;
}

float Font::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) *
           impl_->emScale;
}

GlyphBox Font::Box(int glyph, float pixelSize) const {
    const float scale = impl_->emScale * pixelSize;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Font::Rasterize(int glyph, float pixelSize, std::span<uint8_t> out, int stride) const {
    const GlyphBox box = Box(glyph, pixelSize);
    if (box.width <= 0 || box.height <= 0) return;
    // The last row needs only its width: a 10 x 4 box with stride 16 needs 3 * 16 + 10 = 58 bytes.
    // A smaller buffer is left untouched.
    if (out.size() < static_cast<size_t>(stride) * (box.height - 1) + box.width) return;
    const float scale = impl_->emScale * pixelSize;
    stbtt_MakeGlyphBitmap(&impl_->info, out.data(), box.width, box.height, stride, scale, scale,
                          glyph);
}

}  // namespace engine
