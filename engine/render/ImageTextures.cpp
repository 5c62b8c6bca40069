#include "engine/render/ImageTextures.h"

namespace engine {

const std::shared_ptr<Texture>& ImageTextures::TextureOf(
    const std::shared_ptr<const PixelImage>& image) {
    Entry& entry = textures_[image.get()];
    if (entry.image.lock() != image || !entry.texture) {
        entry.image = image;
        entry.texture = Texture::Showing(image);
        entry.texture->mipmaps = false;
        entry.texture->wrap = TextureWrap::Clamp;
    }
    return entry.texture;
}

void ImageTextures::ForgetUnused() {
    // Each texture holds its image once; an image held by nothing else is gone for the 2D layer.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.image.use_count() <= 1; });
}

}  // namespace engine
