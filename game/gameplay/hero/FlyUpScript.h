#pragma once
// FlyUpScript: a hold-to-rise control. Wire buttonpress / buttonpressN to a
// control's pointer-down and pointer-up; while held, the active hero moves up
// by upSpeed × frame time as long as its local height is below 75.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class FlyUpScript final : public engine::Component {
    ENGINE_COMPONENT(FlyUpScript)

public:
    bool buttonpressed = false;
    float upSpeed = 100.0f;

    void buttonpress() { buttonpressed = true; }
    void buttonpressN() { buttonpressed = false; }
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> tron;  // the hero
};
