/*
 * Paints one texture from the map's colours: two bands per facade at the top, then a grid of flat
 * colour squares. The constructor sizes the texture, paints everything through Fill and records
 * each square's index by name. Swatch and Band later turn names and facade numbers into texture
 * coordinates. They repeat the painters' layout arithmetic, so a change to the layout has to be
 * made on both sides.
 */
#include "game/gameplay/city/CityAtlas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBay = CityAtlas::kWidth / CityAtlas::kBaysPerWidth;  // 64 px
constexpr int kSwatchColumns = CityAtlas::kWidth / CityAtlas::kSwatch;

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

CityAtlas::CityAtlas(const CityMap& map) {
    // A swatch's place in this list is its index in the grid. The map's own colours come first,
    // then three per facade.
    std::vector<std::pair<std::string, glm::vec3>> swatches(map.colors.begin(), map.colors.end());
    for (const CityFacade& f : map.facades) {
        swatches.emplace_back("wall:" + f.name, f.wall);
        swatches.emplace_back("roof:" + f.name, f.roof);
        swatches.emplace_back("awning:" + f.name, f.awning);
    }
    // Rounds up to whole rows: with 16 columns, 17 swatches give (17 + 15) / 16 = 2 rows.
    const int rows = (static_cast<int>(swatches.size()) + kSwatchColumns - 1) / kSwatchColumns;
    // Three facades take 3 * 2 * 64 = 384 px; two swatch rows bring that to 448, and the height
    // becomes 512.
    swatchTop_ = static_cast<int>(map.facades.size()) * 2 * kBandHeight;
    // A power of two high, as the oldest phone drivers want for mipmaps.
    height_ = 1;
    while (height_ < swatchTop_ + std::max(rows, 1) * kSwatch) height_ *= 2;
    texture_ = std::make_shared<engine::Texture>(kWidth, height_, engine::TextureFormat::Rgba8);
    texture_->name = "CityAtlas";
    for (size_t i = 0; i < map.facades.size(); ++i)
        PaintBands(map.facades[i], static_cast<int>(i) * 2 * kBandHeight);
    for (size_t i = 0; i < swatches.size(); ++i) {
        // If a name occurs twice, both squares are painted but the later index is the one found.
        swatches_[swatches[i].first] = static_cast<int>(i);
        PaintSwatch(static_cast<int>(i), swatches[i].second);
    }
    texture_->Touch();
}

// The right and bottom edges are exclusive, and the rectangle is clipped to the texture. Colours
// are clamped too, so a channel above 1 cannot wrap round in its byte.
void CityAtlas::Fill(int x0, int y0, int x1, int y1, glm::vec3 color) {
    std::span<uint8_t> pixels = texture_->mutablePixels();
    const glm::vec3 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f;
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) {
            // Rows are stored one after another at four bytes a pixel: x 2, y 1 starts at (512 +
            // 2) * 4 = 2056.
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(c.r));
            p[1] = static_cast<uint8_t>(std::lround(c.g));
            p[2] = static_cast<uint8_t>(std::lround(c.b));
            p[3] = 255;
        }
}

void CityAtlas::PaintBands(const CityFacade& f, int top) {
    const glm::vec3 shade = f.wall * 0.82f;
    const glm::vec3 glassTop = Mix(f.window, glm::vec3(0.75f, 0.88f, 1.0f), 0.45f);
    // Upper storey: a wall with a ledge, one framed window per bay.
    Fill(0, top, kWidth, top + kBandHeight, f.wall);
    Fill(0, top + kBandHeight - 5, kWidth, top + kBandHeight, shade);
    for (int bay = 0; bay < kBaysPerWidth; ++bay) {
        const int x = bay * kBay;
        // Later fills cover earlier ones, so the order matters: the pane, inset 3 px, leaves a 3
        // px frame showing around it.
        Fill(x + 12, top + 9, x + 52, top + 52, f.frame);
        Fill(x + 15, top + 12, x + 49, top + 49, f.window);
        Fill(x + 15, top + 12, x + 49, top + 24, glassTop);                   // sky in the glass
        Fill(x + 31, top + 12, x + 33, top + 49, f.frame);                    // mullion
        Fill(x + 10, top + 52, x + 54, top + 56, Mix(f.frame, shade, 0.3f));  // sill
    }
    // Ground storey: an awning in stripes over shop windows, a door every fourth bay.
    const int g = top + kBandHeight;
    Fill(0, g, kWidth, g + kBandHeight, f.wall);
    // The 16 px stripe pair fits 32 times into the width, so the awning repeats across U without a
    // seam.
    for (int x = 0; x < kWidth; x += 16) {
        Fill(x, g + 2, x + 8, g + 14, f.awning);
        Fill(x + 8, g + 2, x + 16, g + 14, Mix(f.awning, glm::vec3(1.0f), 0.75f));
    }
    Fill(0, g + 14, kWidth, g + 16, f.awning * 0.7f);
    for (int bay = 0; bay < kBaysPerWidth; ++bay) {
        const int x = bay * kBay;
        // True for bays 1 and 5 of the eight.
        const bool door = bay % 4 == 1;
        Fill(x + 5, g + 20, x + 59, g + kBandHeight, f.frame);
        if (door) {
            Fill(x + 20, g + 24, x + 44, g + kBandHeight, f.window * 0.7f);
            Fill(x + 31, g + 24, x + 33, g + kBandHeight, f.frame);
        } else {
            Fill(x + 8, g + 23, x + 56, g + 58, f.window);
            Fill(x + 8, g + 23, x + 56, g + 33, glassTop);
        }
    }
}

// Fills the grid row by row: index 18 lands in column 2, row 1, at x 64 and 32 px below
// swatchTop_.
void CityAtlas::PaintSwatch(int index, glm::vec3 color) {
    const int x = (index % kSwatchColumns) * kSwatch;
    const int y = swatchTop_ + (index / kSwatchColumns) * kSwatch;
    Fill(x, y, x + kSwatch, y + kSwatch, color);
}

glm::vec2 CityAtlas::Swatch(std::string_view name) const {
    const auto found = swatches_.find(name);
    const int index = found == swatches_.end() ? 0 : found->second;
    // Aims at the middle of the square, 16 px from its edges, to keep neighbouring colours out of
    // filtered samples.
    const float x = (index % kSwatchColumns) * kSwatch + kSwatch * 0.5f;
    const float y = swatchTop_ + (index / kSwatchColumns) * kSwatch + kSwatch * 0.5f;
    return {x / kWidth, y / height_};
}

// For facade 1's ground storey, top is 128 + 64 = 192, so in a 512 px texture V runs from 192.5 /
// 512 to 255.5 / 512. The half texel keeps linear filtering at full size from mixing in the next
// band.
glm::vec2 CityAtlas::Band(int facade, bool groundFloor) const {
    const int top = facade * 2 * kBandHeight + (groundFloor ? kBandHeight : 0);
    return {(top + 0.5f) / height_, (top + kBandHeight - 0.5f) / height_};
}
