#pragma once
// Renderer: the render service of a run. Owns the device, the glyph atlas,
// the default font, the particle budget and the UI's 2D layer; Render() plans
// a RenderList (culling, sorting, batching, text layout) and hands the plan to
// the device. In the engine it is reached as engine.Service<Renderer>() and
// driven by the RenderSystem.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FramePlanner.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct RendererSettings {
    ShadowSettings shadows;
    int particleBudget = 4000;  // particles alive at once over all emitters
    int atlasPageSize = 1024;   // glyph atlas page, pixels square
    int atlasPages = 4;
    /// The font resource of texts that name none ("fonts/…ttf", loaded by InstallRenderer);
    /// empty: no default font, and such texts are not drawn.
    std::string defaultFont;
};

class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderDevice> device, RendererSettings settings = {});

    RenderDevice& device() { return *device_; }
    ShadowSettings& shadows() { return settings_.shadows; }
    /// The shadow mode in use: Auto resolved for this device (never Auto).
    ShadowMode shadowMode() const;

    /// Size of the drawable framebuffer in pixels (set by the platform on resize).
    void SetFramebufferSize(glm::ivec2 size) { framebufferSize_ = size; }
    glm::ivec2 framebufferSize() const { return framebufferSize_; }

    void SetDefaultFont(std::shared_ptr<const Font> font) { defaultFont_ = std::move(font); }
    const std::shared_ptr<const Font>& defaultFont() const { return defaultFont_; }

    /// The renderer's own 2D layer: drawn over the world and the list's own overlay,
    /// before the overlay passes, then emptied.
    DrawList2D& overlay() { return overlay_; }
    /// A function that fills a 2D list of its own just before each frame is planned
    /// (the minimap, debug lines); the list is drawn over the world, then emptied.
    /// Returns an id for RemoveOverlayPass.
    int AddOverlayPass(std::function<void(DrawList2D&)> pass);
    /// A 2D list its owner keeps up to date and that is drawn as it is each frame, with
    /// nothing copied (the UI toolkit's draw list); it must outlive the pass.
    /// Passes of both kinds are drawn in the order they were added.
    int AddOverlayList(const DrawList2D& list);
    void RemoveOverlayPass(int id);

    ParticleBudget& particleBudget() { return particleBudget_; }
    GlyphAtlas& glyphAtlas() { return atlas_; }
    /// A 1x1 white texture; a soft round dot for particles.
    const std::shared_ptr<Texture>& whiteTexture() const { return white_; }
    const std::shared_ptr<Texture>& particleDotTexture() const { return dot_; }

    /// Plans and draws one frame.
    const FrameStats& Render(const RenderList& list);
    const FramePlan& lastPlan() const { return plan_; }
    const FrameStats& lastStats() const { return plan_.stats; }

    /// Layout and size of text in the default font (or `font`).
    TextLayout Layout(std::string_view text, const TextStyle& style, const Rect& box,
                      const Font* font = nullptr) const;
    glm::vec2 Measure(std::string_view text, float size,
                      float maxWidth = std::numeric_limits<float>::infinity(),
                      const Font* font = nullptr) const;

    /// The framebuffer's pixels after the last Render (before presenting).
    ImageResult ReadPixels();
    /// Writes the framebuffer as a PNG; returns an error text, empty on success.
    std::string SaveScreenshot(const std::string& path);

private:
    struct OverlayPass {
        int id;
        std::function<void(DrawList2D&)> fill;  // empty for a shown list
        std::shared_ptr<DrawList2D> filled;     // what `fill` wrote
        const DrawList2D* shown = nullptr;
    };

    std::unique_ptr<RenderDevice> device_;
    RendererSettings settings_;
    glm::ivec2 framebufferSize_{1280, 720};
    std::shared_ptr<const Font> defaultFont_;
    DrawList2D overlay_;
    std::vector<OverlayPass> passes_;
    std::vector<const DrawList2D*> layers_;  // this frame's, in drawing order
    int nextPassId_ = 1;
    ParticleBudget particleBudget_;
    GlyphAtlas atlas_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Texture> dot_;
    FramePlanner planner_;
    FramePlan plan_;
};

}  // namespace engine
