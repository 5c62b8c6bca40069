#pragma once
// CubeFollow: sends its object's navigation agent after `cube` every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"

class CubeFollow final : public engine::Component {
    ENGINE_COMPONENT(CubeFollow)

public:
    /// What to chase.
    engine::Ref<engine::GameObject> cube;
    /// Kept for layouts; the agent's own speed applies.
    float speed = 50.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::NavMeshAgent> agent_;
};
