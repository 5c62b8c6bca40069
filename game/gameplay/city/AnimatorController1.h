#pragma once
// AnimatorController1: shows `Fade` for 3 s whenever the bus passenger touches its object
// (a body tagged "Passenger" hitting it or entering its trigger).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsCallbacks.h"

class AnimatorController1 final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(AnimatorController1)

public:
    static constexpr float kShowSeconds = 3.0f;

    engine::Ref<engine::GameObject> Fade;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Touched(const engine::GameObject& body);
    engine::Routine ShowFade();
};
