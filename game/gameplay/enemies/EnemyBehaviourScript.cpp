/*
 * Caches the enemy for an animator state and keeps the state's number.
 */
#include "game/gameplay/enemies/EnemyBehaviourScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/enemies/EnemyScript.h"

void EnemyBehaviourScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("enemyStates", stateNumber_);
    // The visitor handles a plain int, so the enum is refreshed from it after every visit.
    enemyStates = static_cast<EnemyAnimationStates>(stateNumber_);
}

void EnemyBehaviourScript::OnStateEnter(engine::Animator& animator, const std::string&) {
    if (!enemy) enemy = animator.gameObject().GetComponent<EnemyScript>();
}
