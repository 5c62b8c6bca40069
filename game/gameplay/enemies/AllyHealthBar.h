#pragma once
// AllyHealthBar: draws the Slider on its object as a bar floating over a
// character: the `fill` child (a quad `width` wide) shrinks toward the left as
// the slider's value falls, and the bar turns to face the main camera.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

class AllyHealthBar final : public engine::Component {
    ENGINE_COMPONENT(AllyHealthBar)

public:
    engine::Ref<engine::ui::Slider> slider;  // found on start (same object)
    engine::Ref<engine::GameObject> fill;    // the coloured part of the bar
    float width = 1.0f;                      // metres at full value

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> camera_;  // tagged "MainCamera", looked up until found
};
