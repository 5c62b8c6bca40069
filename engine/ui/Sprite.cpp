/*
 * Turns a pixel region into texture coordinates and builds sprites that cover a whole image.
 */
#include "Sprite.h"

namespace engine::ui {

glm::vec4 Sprite::uv() const {
    // Returning the full range avoids dividing by a zero size.
    if (!texture || texture->empty()) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    // In a texture 64 wide, a region at x = 16 with width 32 runs from 0.25 to 0.75.
    return {pixelRect.x / w, pixelRect.y / h, (pixelRect.x + pixelRect.width) / w,
            (pixelRect.y + pixelRect.height) / h};
}

std::shared_ptr<const Sprite> MakeSprite(std::string name, std::shared_ptr<const PixelImage> image,
                                         Sprite::Border border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size must be read before image is moved from below.
    sprite->pixelRect = {0.0f, 0.0f, static_cast<float>(image ? image->width : 0),
                         static_cast<float>(image ? image->height : 0)};
    sprite->texture = std::move(image);
    sprite->border = border;
    return sprite;
}

}  // namespace engine::ui
