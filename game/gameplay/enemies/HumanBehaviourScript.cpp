/*
 * Passes the state number set in the controller on to the fighter's HumanScript each time the
 * animator enters the hooked state.
 */
#include "game/gameplay/enemies/HumanBehaviourScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/enemies/HumanScript.h"

void HumanBehaviourScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("humanStates", stateNumber_);
    humanStates = static_cast<HumanAnimationStates>(stateNumber_);
}

void HumanBehaviourScript::OnStateEnter(engine::Animator& animator, const std::string&) {
    // Looked up on the animator's own object, and again on each entry while none has been found.
    if (!human) human = animator.gameObject().GetComponent<HumanScript>();
    humanStates = static_cast<HumanAnimationStates>(stateNumber_);
    if (HumanScript* script = human.get()) script->currentState = humanStates;
}
