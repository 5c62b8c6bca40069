#pragma once
// Draws the UI toolkit's draw list through the renderer's 2D layer, and lets
// the UI measure text with the renderer's real font.
#include <cstdint>
#include <map>
#include <memory>

namespace engine {
class Renderer;
class Texture;
struct PixelImage;
namespace ui {
class UiSystem;
}  // namespace ui

class UiRenderBridge {
public:
    /// Adds the overlay pass and installs the text measurer. The UI must have been
    /// installed before the renderer, so its draw list is rebuilt before the pass runs.
    UiRenderBridge(ui::UiSystem& ui, Renderer& renderer);
    UiRenderBridge(const UiRenderBridge&) = delete;
    UiRenderBridge& operator=(const UiRenderBridge&) = delete;

    /// The texture for a UI image: it samples the image's own pixels and is uploaded
    /// again when they change.
    std::shared_ptr<const Texture> TextureOf(const std::shared_ptr<const PixelImage>& image);

private:
    struct CachedTexture {
        std::weak_ptr<const PixelImage> image;
        std::shared_ptr<Texture> texture;
    };
    std::map<const PixelImage*, CachedTexture> textures_;
};

}  // namespace engine
