/*
 * Packs several images into one texture and returns a sprite for each. Add collects the images,
 * and Build places them in rows, copies their pixels with repeated edges and empties the
 * collection. The sprites share ownership of the texture, so it lives as long as one of them does.
 */
#include "SpriteAtlas.h"

#include <algorithm>
#include <numeric>

namespace engine::ui {

bool SpriteAtlas::Add(std::string name, PixelImage image, Sprite::Border border) {
    // Rejecting images too wide for a row, padding included, guarantees that Build can fit each
    // one at the start of an empty row.
    if (image.width + 2 * padding_ > width_ || image.empty()) return false;
    entries_.push_back({std::move(name), std::move(image), border});
    return true;
}

std::vector<std::shared_ptr<const Sprite>> SpriteAtlas::Build(std::string textureName) {
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting indices leaves entries_ in the order of the Add calls; images of equal height keep
    // that order too.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return entries_[a].image.height > entries_[b].image.height;
    });

    // Rows of images, tallest first; each image owns `padding` pixels on every side.
    std::vector<glm::ivec2> places(entries_.size());
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        const PixelImage& image = entries_[i].image;
        // With width 256 and padding 2, images 100 wide take 104 each: two fill 208, and the third
        // would reach 312, so it starts a new row.
        if (x + image.width + 2 * padding_ > width_) {
            x = 0;
            y += rowHeight + 2 * padding_;
            rowHeight = 0;
        }
        places[i] = {x + padding_, y + padding_};
        x += image.width + 2 * padding_;
        rowHeight = std::max(rowHeight, image.height);
    }
    // The height covers the last row and its padding; the minimum of 1 matters when there are no
    // entries and no padding.
    auto texture = std::make_shared<PixelImage>(width_, std::max(1, y + rowHeight + 2 * padding_));
    texture->name = std::move(textureName);

    std::vector<std::shared_ptr<const Sprite>> sprites;
    // Walking entries_ rather than order makes the returned sprites match the order of the Add
    // calls.
    for (size_t i = 0; i < entries_.size(); ++i) {
        const PixelImage& image = entries_[i].image;
        const glm::ivec2 at = places[i];
        // The padding repeats the image's edge pixels, so filtering at the edges never
        // pulls in a neighbour or the empty background.
        for (int py = -padding_; py < image.height + padding_; ++py)
            for (int px = -padding_; px < image.width + padding_; ++px)
                texture->SetPixel(at.x + px, at.y + py,
                                  image.Pixel(std::clamp(px, 0, image.width - 1),
                                              std::clamp(py, 0, image.height - 1)));
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entries_[i].name;
        sprite->texture = texture;
        // The region leaves out the padding, so the sprite keeps the size of its image.
        sprite->pixelRect = {static_cast<float>(at.x), static_cast<float>(at.y),
                             static_cast<float>(image.width), static_cast<float>(image.height)};
        sprite->border = entries_[i].border;
        sprites.push_back(std::move(sprite));
    }
    entries_.clear();
    return sprites;
}

}  // namespace engine::ui
