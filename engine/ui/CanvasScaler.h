#pragma once
// CanvasScaler: how many screen pixels one reference unit takes.
//
// ScaleWithScreenSize blends the width and height ratios in log space:
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match)
// so match 0 fits the width, 1 the height, and 0.5 takes their geometric mean
// (a 1920 x 1080 reference on a 2560 x 1080 screen: 1.333, 1.0 and 1.155).
#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "LayoutHooks.h"
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasScaler final : public Component, public LayoutHooks {
    ENGINE_COMPONENT(CanvasScaler)

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    static constexpr std::array<std::string_view, 2> kScaleModeNames{"constantPixelSize",
                                                                     "scaleWithScreenSize"};

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // reference units of the layouts
    float matchWidthOrHeight = 0.0f;                  // 0..1: 0 fits the width, 1 the height
    float scaleFactor = 1.0f;                         // ConstantPixelSize only

    /// Pixels per reference unit on a screen of `screenSize` pixels.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    /// The log-space blend above.
    static float MatchScale(glm::vec2 screenSize, glm::vec2 reference, float match);

    void VisitFields(FieldVisitor& fields) override;
    void VisitChoices(ChoiceVisitor& choices) override;
};

}  // namespace engine::ui
