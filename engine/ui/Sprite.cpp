#include "Sprite.h"

namespace engine::ui {

PixelImage::PixelImage(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

glm::u8vec4 PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void PixelImage::SetPixel(int x, int y, glm::u8vec4 value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    rgba[at] = value.r;
    rgba[at + 1] = value.g;
    rgba[at + 2] = value.b;
    rgba[at + 3] = value.a;
}

glm::vec4 Sprite::uv() const {
    if (!texture || texture->empty()) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    return {pixelRect.x / w, pixelRect.y / h, (pixelRect.x + pixelRect.width) / w,
            (pixelRect.y + pixelRect.height) / h};
}

std::shared_ptr<const Sprite> MakeSprite(std::string name, std::shared_ptr<const PixelImage> image,
                                         Sprite::Border border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->pixelRect = {0.0f, 0.0f, static_cast<float>(image ? image->width : 0),
                         static_cast<float>(image ? image->height : 0)};
    sprite->texture = std::move(image);
    sprite->border = border;
    return sprite;
}

}  // namespace engine::ui
