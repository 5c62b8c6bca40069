/*
 * Tween helpers for a bag picture and its buttons. A button is first put at scale 0 by
 * HideUntilPopped and later grown by PopIn; SetUpdate(true) keeps the tweens running at time scale
 * 0.
 */
#include "game/ui/rewards/LuckyBagLooks.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace tween = engine::tween;

void LuckyBagLooks::PopAndRock(engine::GameObject* picture) {
    if (!picture) return;
    // The picture may be destroyed during the 0.3 s growth, so the completion step checks a Ref
    // before it starts the rocking.
    engine::Ref<engine::GameObject> target(picture);
    tween::Scale(picture, 1.0f, 0.3f)
        .SetEase(tween::Ease::InOutBack)
        .SetUpdate(true)
        .OnComplete([target] {
            if (!target) return;
            tween::LocalRotate(target.get(), {0.0f, 0.0f, 20.0f}, 0.3f)
                .SetEase(tween::Ease::Linear)
                .SetLoops(-1, tween::LoopType::Yoyo)
                .SetUpdate(true);
        });
}

void LuckyBagLooks::HideUntilPopped(engine::GameObject* button) {
    if (!button) return;
    button->SetActive(true);
    button->transform().localScale = glm::vec3(0.0f);
}

void LuckyBagLooks::PopIn(engine::GameObject* button, float seconds) {
    if (!button) return;
    tween::Scale(button, 1.0f, seconds).SetEase(tween::Ease::OutBounce).SetUpdate(true);
}
