#pragma once
// Pixels the UI draws with. The UI never uploads anything itself: the renderer
// turns each PixelImage into a texture on first use (and again when its
// revision grows) and samples it with the UVs the draw list carries.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw2d/PixelImage.h"
#include "engine/draw2d/Rect.h"

namespace engine::ui {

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
