#pragma once
// AdBtnAnime: a continuous wobble for advertisement buttons — a turn to 20
// degrees about Z and back, fadeTime seconds each way, forever, on real time.
#include "engine/core/Component.h"

class AdBtnAnime final : public engine::Component {
    ENGINE_COMPONENT(AdBtnAnime)

public:
    float fadeTime = 1.0f;  // seconds of one wobble half

    /// "fadeTime".
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
