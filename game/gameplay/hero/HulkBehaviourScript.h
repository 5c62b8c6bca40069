#pragma once
// HulkBehaviourScript: a hook on states of the hero's animator controller
// ({"type": "HulkBehaviourScript", "fields": {"states": 3}}). When the animator
// enters its state it tells the hero's PlayerScript which state it is in.
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"
#include "game/gameplay/hero/HulkAnimationStates.h"

class PlayerScript;

class HulkBehaviourScript final : public engine::StateMachineBehaviour {
public:
    engine::Ref<PlayerScript> player;  // cached on first use
    HulkAnimationStates states = HulkAnimationStates::Idle;

    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

private:
    int stateNumber_ = 0;  // `states` as the controller writes it
};
