#pragma once
// PassengerWalk: the bus passenger, who walks off to a given place when the
// bus lets it out. While it rides, its navigation agent is off; walking off
// switches it on.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"

class PassengerWalk final : public engine::Component {
    ENGINE_COMPONENT(PassengerWalk)

public:
    /// Found on start.
    engine::Ref<engine::NavMeshAgent> agent;
    /// Found on creation (on the passenger or its body).
    engine::Ref<engine::Animator> ani;

    /// Starts the walk animation ("IsWaking") and walks to `place`.
    void _Destination(const engine::GameObject& place);
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
};
