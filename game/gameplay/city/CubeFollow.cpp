#include "game/gameplay/city/CubeFollow.h"

void CubeFollow::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("cube", cube);
    visitor.Field("speed", speed);
}

void CubeFollow::Start() {
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
}

void CubeFollow::Update() {
    // The agent re-plans only once the chased object has moved a cell.
    if (cube && agent_ && agent_->IsActiveAndEnabled())
        agent_->SetDestination(cube->transform().position());
}
