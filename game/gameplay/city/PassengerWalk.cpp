#include "game/gameplay/city/PassengerWalk.h"

void PassengerWalk::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("agent", agent);
    visitor.Field("ani", ani);
}

void PassengerWalk::Awake() {
    ani = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void PassengerWalk::Start() {
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

void PassengerWalk::_Destination(const engine::GameObject& place) {
    if (ani) ani->SetBool("IsWaking", true);
    if (!agent) agent = gameObject().GetComponent<engine::NavMeshAgent>();  // before its start
    if (!agent) return;
    agent->SetEnabled(true);  // riding the bus it is off, so that the bus does not steer round it
    if (agent->IsActiveAndEnabled()) agent->SetDestination(place.transform().position());
}
