/*
 * Turns a RenderList into a drawn frame: the planner builds a plan from the list and the 2D
 * layers, and the device draws it. The layers are collected anew each frame as pointers, the
 * renderer's own overlay first, then the passes in the order they were added. Filled lists are
 * written before planning and emptied after the draw; a shown list is left to its owner. Text
 * layout and screenshots stand apart from this path.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// White with a smooth round alpha falloff.
std::shared_ptr<Texture> MakeParticleDot() {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture>(kSize, kSize, TextureFormat::Rgba8);
    texture->wrap = TextureWrap::Clamp;
    texture->name = "particle dot";
    auto pixels = texture->mutablePixels();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres mapped to -1..1, so the dot is symmetric: x = 0 gives -0.984 and x =
            // 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const size_t at = (static_cast<size_t>(y) * kSize + x) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
            // A smoothstep of the linear falloff, flat at the centre and the rim: a fall of 0.5
            // gives 127.5, rounded to 128.
            pixels[at + 3] =
                static_cast<uint8_t>(std::lround(255.0f * fall * fall * (3.0f - 2.0f * fall)));
        }
    }
    texture->Touch();
    return texture;
}
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderDevice> device, RendererSettings settings)
    : device_(std::move(device)),
      settings_(settings),
      particleBudget_(settings.particleBudget),
      atlas_(settings.atlasPageSize, settings.atlasPages),
      white_(Texture::Solid(1, 1, {255, 255, 255, 255})),
      dot_(MakeParticleDot()) {
    white_->name = "white";
    white_->mipmaps = false;
}

int Renderer::AddOverlayPass(std::function<void(DrawList2D&)> pass) {
    passes_.push_back({nextPassId_, std::move(pass), std::make_shared<DrawList2D>(), nullptr});
    return nextPassId_++;
}

int Renderer::AddOverlayList(const DrawList2D& list) {
    passes_.push_back({nextPassId_, nullptr, nullptr, &list});
    return nextPassId_++;
}

void Renderer::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const OverlayPass& pass) { return pass.id == id; });
}

ShadowMode Renderer::shadowMode() const {
    if (settings_.shadows.mode != ShadowMode::Auto) return settings_.shadows.mode;
    return device_->softwareRasterizer() ? ShadowMode::Blob : ShadowMode::Map;
}

const FrameStats& Renderer::Render(const RenderList& list) {
    // The copy also keeps a removed pass's function and its filled list alive until the frame is
    // drawn, as `layers_` holds plain pointers. A pass added during a fill first shows in the next
    // frame.
    const std::vector<OverlayPass> passes = passes_;  // a pass may remove itself
    layers_.assign(1, &overlay_);
    for (const OverlayPass& pass : passes) {
        if (pass.fill) pass.fill(*pass.filled);
        layers_.push_back(pass.fill ? pass.filled.get() : pass.shown);
    }

    PlannerResources resources;
    resources.white = white_.get();
    resources.particleDot = dot_.get();
    resources.atlas = &atlas_;
    resources.defaultFont = defaultFont_;
    // Resolved in a copy, so `settings_` keeps Auto and the mode is worked out again each frame.
    ShadowSettings shadows = settings_.shadows;
    shadows.mode = shadowMode();
    planner_.Plan(list, framebufferSize_, resources, shadows, plan_, layers_);
    // With an empty framebuffer the frame is still planned, and its stats returned, but nothing is
    // drawn.
    if (framebufferSize_.x > 0 && framebufferSize_.y > 0) device_->Draw(plan_);
    overlay_.Clear();
    for (const OverlayPass& pass : passes)
        if (pass.fill) pass.filled->Clear();
    return plan_.stats;
}

TextLayout Renderer::Layout(std::string_view text, const TextStyle& style, const Rect& box,
                            const Font* font) const {
    if (!font) font = defaultFont_.get();
    if (!font) return {};
    return LayoutText(*font, text, style, box);
}

glm::vec2 Renderer::Measure(std::string_view text, float size, float maxWidth,
                            const Font* font) const {
    if (!font) font = defaultFont_.get();
    if (!font) return glm::vec2(0.0f);
    return MeasureText(*font, text, size, maxWidth);
}

ImageResult Renderer::ReadPixels() {
    return device_->ReadPixels(framebufferSize_);
}

std::string Renderer::SaveScreenshot(const std::string& path) {
    ImageResult pixels = ReadPixels();
    if (!pixels.ok()) return "no screenshot: " + pixels.error;
    return WritePngFile(path, pixels.image);
}

}  // namespace engine
