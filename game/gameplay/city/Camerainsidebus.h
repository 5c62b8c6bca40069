#pragma once
// Camerainsidebus: the view from inside the bus, kept turned toward `target`
// (the passenger) every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Camerainsidebus final : public engine::Component {
    ENGINE_COMPONENT(Camerainsidebus)

public:
    engine::Ref<engine::GameObject> target;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};
