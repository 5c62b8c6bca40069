#pragma once
// FlyDown: a hold-to-sink control. Every frame it checks for "Floor" within
// rayheight below the hero; while held, not grounded and above a local height
// of -40, the hero moves down by downSpeed × frame time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class FlyDown final : public engine::Component {
    ENGINE_COMPONENT(FlyDown)

public:
    bool buttonpressed = false;
    float downSpeed = 100.0f;
    float rayheight = 2.0f;
    bool grounded = false;
    engine::Ref<engine::GameObject> groundCheck;  // not read

    void buttonpress() { buttonpressed = true; }
    void buttonpressN() { buttonpressed = false; }
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> tron;  // the hero
};
