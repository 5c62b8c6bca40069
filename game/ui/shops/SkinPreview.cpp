#include "game/ui/shops/SkinPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void SkinPreview::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("turnSeconds", turnSeconds);
    visitor.Field("sideWidth", sideWidth);
}

float SkinPreview::WidthAt(float angle) const {
    const float facing = std::cos(glm::radians(angle));
    return std::max(std::abs(facing), sideWidth);
}

void SkinPreview::Start() {
    frontWidth_ = transform().localScale.x;
}

void SkinPreview::Update() {
    if (turnSeconds <= 0.0f) return;
    angle_ = std::fmod(angle_ + 180.0f * engine().time().unscaledDeltaTime / turnSeconds, 360.0f);
    transform().localScale.x = frontWidth_ * WidthAt(angle_);
}
