/*
 * Rasterises glyphs into shared texture pages when they are first asked for and returns cached
 * entries after that. On a miss, Get has Place find a spot on a shelf, a row of glyphs that fills
 * from left to right. No glyph is freed singly: one that finds no room sets overflowed_, and the
 * next BeginFrame empties the whole atlas, so pointers from Get must not be kept past it.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph against bleeding
constexpr int kLargestRaster = 128;
}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<const void*>()(key.font);
    hash ^= std::hash<int>()(key.glyph) + 0x9e3779b9 + (hash << 6) + (hash >> 2);
    hash ^= std::hash<int>()(key.rasterSize) + 0x9e3779b9 + (hash << 6) + (hash >> 2);
    return hash;
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : pageSize_(std::max(pageSize, 64)), maxPages_(std::max(maxPages, 1)) {}

// Rounds up in steps of 1, 2, 4 and then 8 pixels: 50 gives 52 and 97 gives 104. Anything above
// 128 is rasterised at 128.
int GlyphAtlas::RasterSizeFor(float pixelSize) {
    const int size = static_cast<int>(std::ceil(std::max(pixelSize, 1.0f)));
    if (size <= 24) return size;
    if (size <= 48) return (size + 1) / 2 * 2;
    if (size <= 96) return (size + 3) / 4 * 4;
    return std::min((size + 7) / 8 * 8, kLargestRaster);
}

const AtlasGlyph* GlyphAtlas::Get(const std::shared_ptr<const Font>& font, int glyph,
                                  int rasterSize) {
    const Key key{font.get(), glyph, rasterSize};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

    const GlyphBox box = font->Box(glyph, static_cast<float>(rasterSize));
    AtlasGlyph entry;
    entry.rasterSize = rasterSize;
    entry.offset = glm::vec2(box.left, box.top);
    entry.size = glm::vec2(box.width, box.height);
    if (box.width > 0 && box.height > 0) {
        size_t pageIndex = 0;
        glm::ivec2 at(0);
        if (!Place(box.width + 2 * kPadding, box.height + 2 * kPadding, pageIndex, at)) {
            overflowed_ = true;
            return nullptr;
        }
        Texture& page = *pages_[pageIndex];
        const int x = at.x + kPadding;
        const int y = at.y + kPadding;
        const size_t start = static_cast<size_t>(y) * pageSize_ + x;
        // The span starts at the glyph's top-left pixel, with the page width as the row stride.
        font->Rasterize(glyph, static_cast<float>(rasterSize), page.mutablePixels().subspan(start),
                        pageSize_);
        page.Touch();
        const float inverse = 1.0f / static_cast<float>(pageSize_);
        entry.page = &page;
        entry.uv = glm::vec4(x, y, x + box.width, y + box.height) * inverse;
    }
    // Holding the font keeps its address from being reused by another font, which would then match
    // old keys.
    fonts_.emplace(font.get(), font);
    return &glyphs_.emplace(key, entry).first->second;
}

bool GlyphAtlas::Place(int width, int height, size_t& pageIndex, glm::ivec2& at) {
    if (width > pageSize_ || height > pageSize_) return false;
    // Earlier pages are tried first. The loop ends because an empty page fits whatever passed the
    // size test above.
    for (size_t p = 0;; ++p) {
        if (p == packing_.size()) {
            if (static_cast<int>(p) == maxPages_) return false;
            auto page = std::make_shared<Texture>(pageSize_, pageSize_, TextureFormat::Alpha8);
            page->mipmaps = false;
            page->wrap = TextureWrap::Clamp;
            page->name = "glyph atlas " + std::to_string(p);
            pages_.push_back(std::move(page));
            packing_.emplace_back();
        }
        Page& page = packing_[p];
        // The first shelf tall enough (and not much taller) with room on the right.
        for (Shelf& shelf : page.shelves) {
            // A glyph must fill three quarters of the shelf's height: a shelf of 20 takes heights
            // 15 to 20.
            if (height <= shelf.height && height * 4 >= shelf.height * 3 &&
                shelf.x + width <= pageSize_) {
                pageIndex = p;
                at = {shelf.x, shelf.y};
                shelf.x += width;
                return true;
            }
        }
        if (page.usedHeight + height <= pageSize_) {
            page.shelves.push_back({page.usedHeight, height, width});
            pageIndex = p;
            at = {0, page.usedHeight};
            page.usedHeight += height;
            return true;
        }
    }
}

void GlyphAtlas::BeginFrame() {
    if (overflowed_) Reset();
    overflowed_ = false;
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    fonts_.clear();
    // Pages are cleared but kept, so their Texture objects stay the same.
    for (size_t p = 0; p < pages_.size(); ++p) {
        std::fill(pages_[p]->mutablePixels().begin(), pages_[p]->mutablePixels().end(), uint8_t{0});
        pages_[p]->Touch();
        packing_[p] = Page{};
    }
}

}  // namespace engine
