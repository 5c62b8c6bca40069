#pragma once
// Pixels the UI draws with. The UI never uploads anything itself: the renderer
// turns each PixelImage into a texture on first use (and again when its
// revision grows) and samples it with the UVs the draw list carries.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"

namespace engine::ui {

/// RGBA8 pixels, rows from top to bottom, not premultiplied.
struct PixelImage {
    int width = 0;              // pixels
    int height = 0;             // pixels
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    std::string name;           // for diagnostics ("ui-atlas", "Images/Skyline.png")
    uint64_t revision = 1;      // grows when the pixels change

    PixelImage() = default;
    PixelImage(int w, int h, glm::u8vec4 fill = {255, 255, 255, 0});
    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) counted from the top-left corner.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 rgba);
};

/// A region of a PixelImage, with the borders that stay unstretched when an
/// Image draws it sliced (nine patches), in pixels of the sprite.
struct Sprite {
    struct Border {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    };

    std::string name;
    std::shared_ptr<const PixelImage> texture;
    Rect pixelRect;  // in the texture: pixels, (x, y) = top-left corner, +Y down
    Border border;

    /// Native size: one sprite pixel per reference unit.
    glm::vec2 size() const { return pixelRect.size(); }
    /// Texture corners left, top, right, bottom in 0..1.
    glm::vec4 uv() const;
};

/// A sprite covering a whole image.
std::shared_ptr<const Sprite> MakeSprite(std::string name, std::shared_ptr<const PixelImage> image,
                                         Sprite::Border border = {});

}  // namespace engine::ui
