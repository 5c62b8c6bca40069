/*
 * Computes the pixels per reference unit, either as a fixed factor or from the screen size. Both
 * paths fall back to 1 on non-positive input, so callers can divide by the result.
 */
#include "CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::MatchScale(glm::vec2 screenSize, glm::vec2 reference, float match) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    const float widthLog = std::log2(screenSize.x / reference.x);
    const float heightLog = std::log2(screenSize.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // A 1920 x 1080 reference on a 3840 x 1080 screen gives logs 1 and 0; match 0.5 blends them to
    // 0.5, a scale of about 1.414.
    return std::exp2(widthLog + (heightLog - widthLog) * t);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    return MatchScale(screenSize, referenceResolution, matchWidthOrHeight);
}

void CanvasScaler::VisitFields(FieldVisitor& fields) {
    fields.Field("referenceResolution", referenceResolution);
    fields.Field("matchWidthOrHeight", matchWidthOrHeight);
    fields.Field("scaleFactor", scaleFactor);
}

void CanvasScaler::VisitChoices(ChoiceVisitor& choices) {
    choices.Choice("uiScaleMode", uiScaleMode, kScaleModeNames);
}

}  // namespace engine::ui
