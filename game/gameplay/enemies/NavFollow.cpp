#include "game/gameplay/enemies/NavFollow.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/gameplay/hero/GameTags.h"

void NavFollow::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Player", Player);
}

void NavFollow::Update() {
    Player = engine().FindWithTag(GameTags::Player);
    auto* agent = gameObject().GetComponent<engine::NavMeshAgent>();
    // A switched-off agent would only log: the zone enables both together.
    if (Player && agent && agent->IsActiveAndEnabled())
        agent->SetDestination(Player->transform().position());
}
