#pragma once
// GlyphAtlas: glyph bitmaps packed on demand into Alpha8 texture pages.
// Glyphs are rasterised at a few quantised pixel sizes and scaled to the
// exact size, so text under a scale tween does not fill the atlas. When every
// page is full, glyphs that do not fit are skipped for the frame and the
// atlas starts empty at the next BeginFrame.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

struct AtlasGlyph {
    const Texture* page = nullptr;  // null for glyphs without pixels (spaces)
    glm::vec4 uv{0.0f};             // left, top, right, bottom in the page (0..1)
    glm::vec2 offset{0.0f};         // raster pixels from the pen to the bitmap's top-left (+Y down)
    glm::vec2 size{0.0f};           // raster pixels
    int rasterSize = 0;             // em size in pixels it was rasterised at
};

class GlyphAtlas {
public:
    /// `pageSize` pixels square (typically 1024), at most `maxPages` pages.
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4);

    /// The pixel size glyphs of `pixelSize` are rasterised at (a few steps, at most 128).
    static int RasterSizeFor(float pixelSize);

    /// The glyph at a raster size from RasterSizeFor; rasterised on first use.
    /// Null when no page has room left this frame.
    const AtlasGlyph* Get(const std::shared_ptr<const Font>& font, int glyph, int rasterSize);

    /// Called before a frame's text is laid out: empties a full atlas.
    void BeginFrame();

    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
    size_t glyphCount() const { return glyphs_.size(); }
    /// True once a glyph found no room since the last BeginFrame.
    bool overflowed() const { return overflowed_; }

private:
    struct Key {
        const Font* font;
        int glyph;
        int rasterSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int usedHeight = 0;
    };

    bool Place(int width, int height, size_t& pageIndex, glm::ivec2& at);
    void Reset();

    int pageSize_;
    int maxPages_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<Page> packing_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::unordered_map<const Font*, std::shared_ptr<const Font>> fonts_;  // keeps keys' fonts alive
    bool overflowed_ = false;
};

}  // namespace engine
