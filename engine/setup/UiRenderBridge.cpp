/*
 * Connects the UI to the renderer in both directions. The UI gets a text measurer backed by the
 * renderer, so layout and drawing agree on sizes. The renderer gets an overlay pass that walks the
 * UI's draw list and translates each item into its 2D layer counterpart. Images on the way go
 * through a cache that keeps one texture per live image, so an unchanged image is not wrapped anew
 * for each draw.
 */
#include "UiRenderBridge.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
engine::ScreenRect ToScreen(const ui::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// No clip stays distinct from an empty rectangle, which would be a clip of zero size.
std::optional<engine::ScreenRect> ToClip(const std::optional<ui::Rect>& clip) {
    if (!clip) return std::nullopt;
    return ToScreen(*clip);
}

// The UI measures with the font the renderer draws with.
class RendererTextMeasurer final : public ui::TextMeasurer {
public:
    explicit RendererTextMeasurer(const engine::Renderer& renderer) : renderer_(renderer) {}
    glm::vec2 Measure(std::string_view text, float size, float maxWidth,
                      float lineSpacing) const override {
        glm::vec2 measured = renderer_.Measure(text, size, maxWidth);
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // Spacing scales the full measured height: "a\nb" has two lines, so a height of 40 at
        // spacing 1.5 becomes 60. With no line break there is no gap to stretch.
        if (lineSpacing != 1.0f && lines > 1) measured.y *= lineSpacing;
        return measured;
    }

private:
    const engine::Renderer& renderer_;
};
}  // namespace

// Both hooks keep references: the measurer to the renderer, and the pass to this bridge and the
// UI. All of them must live as long as the hooks can be called.
UiRenderBridge::UiRenderBridge(ui::UiSystem& uiSystem, engine::Renderer& renderer) {
    uiSystem.SetTextMeasurer(std::make_shared<RendererTextMeasurer>(renderer));
    renderer.AddOverlayPass([this, &uiSystem](engine::Layer2D& layer) {
        // Items are added in list order, which keeps the UI's own sequence of back and front.
        for (const ui::UiDrawList::Item& item : uiSystem.drawList().items()) {
            if (const auto* quad = std::get_if<ui::DrawQuad>(&item)) {
                engine::Quad2D out;
                out.rect = ToScreen(quad->rect);
                out.transform = quad->transform;
                out.color = quad->color;
                // An item without an image passes a null texture on and skips the cache.
                out.texture = quad->texture ? TextureOf(quad->texture) : nullptr;
                out.uv = quad->uv;
                out.clip = ToClip(quad->clip);
                layer.AddQuad(std::move(out));
            } else if (const auto* triangles = std::get_if<ui::DrawTriangles>(&item)) {
                engine::Triangles2D out;
                out.vertices.reserve(triangles->vertices.size());
                for (const auto& v : triangles->vertices)
                    out.vertices.push_back({v.position, v.uv});
                out.color = triangles->color;
                out.texture = triangles->texture ? TextureOf(triangles->texture) : nullptr;
                out.clip = ToClip(triangles->clip);
                layer.AddTriangles(std::move(out));
            } else if (const auto* text = std::get_if<ui::DrawText>(&item)) {
                engine::Text2D out;
                out.text = text->text;
                out.box = ToScreen(text->box);
                out.style.size = text->size;
                out.style.color = text->color;
                out.style.horizontal = text->horizontal;
                out.style.vertical = text->vertical;
                out.style.wrap = text->wrap;
                out.style.lineSpacing = text->lineSpacing;
                out.transform = text->transform;
                out.clip = ToClip(text->clip);
                out.outline = text->outline;
                out.outlineColor = text->outlineColor;
                out.shadowOffset = text->shadowOffset;
                out.shadowColor = text->shadowColor;
                layer.AddText(std::move(out));
            } else if (const auto* view = std::get_if<ui::DrawModelView>(&item)) {
                layer.AddModelView({ToScreen(view->rect), view->view, ToClip(view->clip)});
            }
        }
    });
}

// Looks up the texture by the image's address. `image` must not be null; the callers check that
// first.
std::shared_ptr<const Texture> UiRenderBridge::TextureOf(
    const std::shared_ptr<const PixelImage>& image) {
    CachedTexture& cached = textures_[image.get()];
    // An address can be reused after its image dies. The expired weak pointer then locks to null,
    // differs from `image`, and the entry is rebuilt.
    if (cached.image.lock() != image || !cached.texture) {
        cached.image = image;
        cached.texture = Texture::Showing(image);
        // Set right after creation, before the texture is handed out, so that its first upload
        // already sees these settings.
        cached.texture->mipmaps = false;
        cached.texture->wrap = TextureWrap::Clamp;
    }
    // Takes a shared copy before the sweep below, which may erase entries and would leave `cached`
    // dangling.
    std::shared_ptr<const Texture> texture = cached.texture;
    // Forget images nobody but their texture holds any more, so the cache does not grow for ever.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.image.use_count() <= 1; });
    return texture;
}

}  // namespace engine
