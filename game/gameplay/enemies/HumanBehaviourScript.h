#pragma once
// HumanBehaviourScript: a hook on states of the fighter's animator controller
// ({"type": "HumanBehaviourScript", "fields": {"humanStates": 3}}). When the
// animator enters its state it tells the fighter's HumanScript which state it is in.
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"
#include "game/gameplay/enemies/HumanAnimationStates.h"

class HumanScript;

class HumanBehaviourScript final : public engine::StateMachineBehaviour {
public:
    engine::Ref<HumanScript> human;  // cached on first use
    HumanAnimationStates humanStates = HumanAnimationStates::Idle;

    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

private:
    int stateNumber_ = 0;  // `humanStates` as the controller writes it
};
