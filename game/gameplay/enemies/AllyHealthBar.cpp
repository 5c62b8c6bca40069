/*
 * Keeps a floating bar turned like the camera and sizes its fill from the slider in LateUpdate.
 */
#include "game/gameplay/enemies/AllyHealthBar.h"

#include <algorithm>

#include "engine/core/Engine.h"

void AllyHealthBar::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("slider", slider);
    visitor.Field("fill", fill);
    visitor.Field("width", width);
}

void AllyHealthBar::Start() {
    if (!slider) slider = gameObject().GetComponent<engine::ui::Slider>();
}

void AllyHealthBar::LateUpdate() {
    if (!camera_) camera_ = engine().FindWithTag("MainCamera");
    if (camera_) transform().SetRotation(camera_->transform().rotation());
    if (!fill || !slider) return;
    // The floor keeps the x scale above zero when the slider is empty.
    const float share = std::max(slider->normalizedValue(), 0.001f);
    glm::vec3 scale = fill->transform().localScale;
    scale.x = width * share;
    fill->transform().localScale = scale;
    glm::vec3 at = fill->transform().localPosition;
    // Moves the centre by half the lost width so the left edge stays put: at width 1.1 and share
    // 0.5, the fill is 0.55 wide and centred at -0.275, with its left edge still at -0.55.
    at.x = -width * (1.0f - share) * 0.5f;
    fill->transform().localPosition = at;
}
