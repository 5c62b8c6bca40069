#pragma once
// Waypoint: keeps its object turned toward `target` every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Waypoint final : public engine::Component {
    ENGINE_COMPONENT(Waypoint)

public:
    engine::Ref<engine::GameObject> target;

    /// Faces `object` from now on.
    void lookat(engine::GameObject* object) { target = object; }
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};
