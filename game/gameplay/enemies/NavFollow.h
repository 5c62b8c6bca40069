#pragma once
// NavFollow: sits next to a navigation agent and, every frame while enabled,
// sends it toward the object tagged "Player" (looked up each frame, so a
// level's hero of any skin is followed). The brute's zone switches it on and
// off with the agent.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class NavMeshAgent;
}

class NavFollow final : public engine::Component {
    ENGINE_COMPONENT(NavFollow)

public:
    engine::Ref<engine::GameObject> Player;  // the object tagged "Player", looked up every frame

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};
