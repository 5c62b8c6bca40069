#include "game/ui/shops/SkinPreview.h"

#include "engine/core/GameObject.h"

namespace tween = engine::tween;

void SkinPreview::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("turnSeconds", turnSeconds);
}

void SkinPreview::Start() {
    const glm::vec3 front = transform().localScale;
    turn_ = tween::Scale(&gameObject(), glm::vec3(-front.x, front.y, front.z), turnSeconds)
                .SetEase(tween::Ease::InOutSine)
                .SetLoops(-1, tween::LoopType::Yoyo)
                .SetUpdate(true);
}
