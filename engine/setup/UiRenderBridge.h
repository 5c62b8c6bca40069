#pragma once
// Draws the UI toolkit's draw list through the renderer, and lets the UI
// measure text with the renderer's real font.
namespace engine {
class Renderer;
namespace ui {
class UiSystem;
}  // namespace ui

class UiRenderBridge {
public:
    /// Hands the UI's draw list to the renderer as an overlay list, drawn as it is each
    /// frame, and installs the text measurer. The UI must have been installed before the
    /// renderer, so its draw list is rebuilt before the frame is planned.
    UiRenderBridge(ui::UiSystem& ui, Renderer& renderer);
    UiRenderBridge(const UiRenderBridge&) = delete;
    UiRenderBridge& operator=(const UiRenderBridge&) = delete;
};

}  // namespace engine
