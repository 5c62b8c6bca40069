/*
 * Exposes the length of a half swing as a field and, on Start, launches an endless linear tween
 * that turns the object back and forth.
 */
#include "game/framework/AdBtnAnime.h"

#include "engine/tween/Tween.h"

namespace tween = engine::tween;

void AdBtnAnime::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("fadeTime", fadeTime);
}

void AdBtnAnime::Start() {
    tween::Sequence wobble = tween::NewSequence().SetUpdate(true);
    wobble
        .Append(tween::Rotate(&gameObject(), glm::vec3(0.0f, 0.0f, 20.0f), fadeTime)
                    .SetEase(tween::Ease::Linear))
        .SetLoops(-1, tween::LoopType::Yoyo);
}
