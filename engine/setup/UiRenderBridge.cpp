#include "UiRenderBridge.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// The UI measures with the font the renderer draws with.
class RendererTextMeasurer final : public ui::TextMeasurer {
public:
    explicit RendererTextMeasurer(const engine::Renderer& renderer) : renderer_(renderer) {}
    glm::vec2 Measure(std::string_view text, float size, float maxWidth,
                      float lineSpacing) const override {
        glm::vec2 measured = renderer_.Measure(text, size, maxWidth);
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        if (lineSpacing != 1.0f && lines > 1) measured.y *= lineSpacing;
        return measured;
    }

private:
    const engine::Renderer& renderer_;
};
}  // namespace

UiRenderBridge::UiRenderBridge(ui::UiSystem& uiSystem, engine::Renderer& renderer) {
    uiSystem.SetTextMeasurer(std::make_shared<RendererTextMeasurer>(renderer));
    renderer.AddOverlayList(uiSystem.drawList());
}

}  // namespace engine
