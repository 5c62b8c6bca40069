#pragma once
// SpriteAtlas: packs several images into one texture (rows of images, tallest
// first, with transparent padding so neighbours never bleed into each other).
#include <memory>
#include <string>
#include <vector>

#include "Sprite.h"

namespace engine::ui {

class SpriteAtlas {
public:
    /// `width`: texture width in pixels; `padding`: pixels kept clear around each image.
    explicit SpriteAtlas(int width = 1024, int padding = 2) : width_(width), padding_(padding) {}

    /// Queues an image; returns false when it is wider than the atlas.
    bool Add(std::string name, PixelImage image, Sprite::Border border = {});
    /// Packs everything queued into one texture named `textureName`; the sprites share it.
    std::vector<std::shared_ptr<const Sprite>> Build(std::string textureName);

private:
    struct Entry {
        std::string name;
        PixelImage image;
        Sprite::Border border;
    };
    int width_;
    int padding_;
    std::vector<Entry> entries_;
};

}  // namespace engine::ui
