/*
 * Tells PlayerScript which state the animator has entered: the controller's number is read into
 * stateNumber_, cast to the enum and written to currentState.
 */
#include "game/gameplay/hero/HulkBehaviourScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/hero/PlayerScript.h"

void HulkBehaviourScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("states", stateNumber_);
    // The cast checks no range, so the controller has to use 0 to 6; 3 becomes Punch.
    states = static_cast<HulkAnimationStates>(stateNumber_);
}

void HulkBehaviourScript::OnStateEnter(engine::Animator& animator, const std::string&) {
    // Searches the animator's own object only, so PlayerScript has to sit beside the Animator.
    if (!player) player = animator.gameObject().GetComponent<PlayerScript>();
    states = static_cast<HulkAnimationStates>(stateNumber_);
    if (PlayerScript* script = player.get()) script->currentState = states;
}
