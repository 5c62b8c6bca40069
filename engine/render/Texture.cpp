/*
 * Creates textures from a blank size, copied or decoded image data, one colour, or a shared image.
 * Copied data lives in pixels_, while a shared image leaves pixels_ empty and is read through
 * source_. pixels() hides that difference from its callers.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format) {
    pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    auto texture = std::make_shared<Texture>(image.width, image.height, TextureFormat::Rgba8);
    if (!image.empty()) std::copy(image.rgba.begin(), image.rgba.end(), texture->pixels_.begin());
    return texture;
}

std::shared_ptr<Texture> Texture::Showing(std::shared_ptr<const PixelImage> image) {
    auto texture = std::make_shared<Texture>(0, 0, TextureFormat::Rgba8);
    // Drops the constructor's single 1x1 pixel, 4 zero bytes.
    texture->pixels_.clear();
    texture->source_ = std::move(image);
    return texture;
}

std::span<const uint8_t> Texture::pixels() const {
    if (!source_) return pixels_;
    // width() and height() are at least 1, so a 0x0 image with no bytes expects 4 and gives an
    // empty span.
    const size_t expected = static_cast<size_t>(width()) * static_cast<size_t>(height()) * 4;
    if (source_->rgba.size() != expected) return {};
    return source_->rgba;
}

TextureResult Texture::FromEncoded(std::span<const uint8_t> bytes) {
    ImageResult decoded = DecodeImage(bytes);
    if (!decoded.ok()) return {nullptr, decoded.error};
    return {FromImage(decoded.image), {}};
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, glm::u8vec4 rgba) {
    auto texture = std::make_shared<Texture>(width, height, TextureFormat::Rgba8);
    for (size_t at = 0; at < texture->pixels_.size(); at += 4) {
        for (int c = 0; c < 4; ++c) texture->pixels_[at + c] = rgba[c];
    }
    return texture;
}

}  // namespace engine
