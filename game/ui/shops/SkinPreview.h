#pragma once
// SkinPreview: turns a skin's figure in the shop like a model on a turntable.
// The figure is drawn flat, seen from the front; a turn shows it narrowing to
// its side view (`sideWidth` of its width) and widening again, one half-turn
// every `turnSeconds` of real time, so it keeps turning while the game is paused.
#include "engine/core/Component.h"

class SkinPreview final : public engine::Component {
    ENGINE_COMPONENT(SkinPreview)

public:
    float turnSeconds = 1.6f;  // seconds per half-turn, usually 1-3
    float sideWidth = 0.4f;    // width seen from the side, as a fraction of the front's (0..1)

    /// The width factor at `angle` degrees of the turn: |cos| but never below sideWidth.
    float WidthAt(float angle) const;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    float angle_ = 0.0f;  // degrees
    float frontWidth_ = 1.0f;
};
