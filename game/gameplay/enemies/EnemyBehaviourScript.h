#pragma once
// EnemyBehaviourScript: a hook on states of the street enemies' animator
// controllers ({"type": "EnemyBehaviourScript", "fields": {"enemyStates": 2}}).
// On entering its state it caches the EnemyScript of the animator's object.
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"
#include "game/gameplay/enemies/EnemyAnimationStates.h"

class EnemyScript;

class EnemyBehaviourScript final : public engine::StateMachineBehaviour {
public:
    engine::Ref<EnemyScript> enemy;  // cached on the first state entry
    EnemyAnimationStates enemyStates = EnemyAnimationStates::Idle;  // per state, in the controller

    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

private:
    int stateNumber_ = 0;  // `enemyStates` as the controller writes it
};
