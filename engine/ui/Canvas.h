#pragma once
// Canvas: the root of a UI tree drawn over the world in screen space. Its
// rectangle is the whole screen in reference units (screen pixels divided by
// the scale factor of a CanvasScaler on the same object). Canvases draw in
// ascending sort order (equal orders in the order they were enabled) and the
// highest is hit first. A Canvas under another canvas is an ordinary element.
#include <glm/glm.hpp>

#include "RectTransform.h"
#include "engine/core/Component.h"

namespace engine::ui {

/// Screen size used when no UiSystem is installed (headless tools).
inline constexpr glm::vec2 kDefaultScreenSize{1920.0f, 1080.0f};

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)

    /// Higher draws above and is hit first; typical 0 for panels, 10+ for overlays.
    int sortOrder = 0;

    /// True when no ancestor holds a Canvas.
    bool IsRootCanvas() const;
    /// Pixels per reference unit: the CanvasScaler's factor, else 1.
    float scaleFactor() const;
    /// Screen pixels (framebuffer).
    glm::vec2 screenSize() const;
    /// The canvas rectangle: the screen in reference units, centred on the pivot.
    ElementFrame RootFrame() const;

    void VisitFields(FieldVisitor& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
