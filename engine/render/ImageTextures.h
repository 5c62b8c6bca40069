#pragma once
// ImageTextures: the texture of each pixel image the 2D layer draws. A texture
// samples its image's own pixels (they are held once) and is uploaded again
// whenever the image's revision grows; 2D art is clamped and has no mipmaps.
#include <map>
#include <memory>

#include "engine/draw2d/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine {

class ImageTextures {
public:
    /// The texture showing `image` (made on first use, the same one afterwards).
    const std::shared_ptr<Texture>& TextureOf(const std::shared_ptr<const PixelImage>& image);
    /// Lets go of the textures of images nobody but their texture holds any more.
    void ForgetUnused();
    size_t size() const { return textures_.size(); }

private:
    struct Entry {
        std::weak_ptr<const PixelImage> image;  // its use count: is it held beyond its texture?
        std::shared_ptr<Texture> texture;
    };
    std::map<const PixelImage*, Entry> textures_;
};

}  // namespace engine
