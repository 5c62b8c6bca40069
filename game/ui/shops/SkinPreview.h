#pragma once
// SkinPreview: turns a skin's figure in the shop like a model on a turntable.
// The figure is drawn flat, so the turn is its width going from full to
// mirrored and back (one half-turn every `turnSeconds`, real time, so it
// keeps turning while the game is paused).
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class SkinPreview final : public engine::Component {
    ENGINE_COMPONENT(SkinPreview)

public:
    float turnSeconds = 1.6f;  // seconds per half-turn, usually 1-3

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    engine::tween::Tween turn_;
};
