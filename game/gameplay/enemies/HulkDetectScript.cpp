/*
 * Switches a navigating enemy between chasing and punching while the hero stays in its trigger.
 * Walking is left to NavFollow and the NavMeshAgent, which are enabled and disabled together; this
 * code just turns the body and sets the animator. Update refreshes the hero each frame and the
 * trigger callback reads it.
 */
#include "game/gameplay/enemies/HulkDetectScript.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/hero/GameTags.h"

const engine::MethodTable<HulkDetectScript>& HulkDetectScript::Methods() {
    static const engine::MethodTable<HulkDetectScript> table = {
        {"punch", &HulkDetectScript::punch},
    };
    return table;
}

bool HulkDetectScript::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void HulkDetectScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("anim", anim);
    visitor.Field("nav", nav);
    visitor.Field("navFollow", navFollow);
    visitor.Field("enemyScript", enemyScript);
    visitor.Field("enemy", enemy);
    visitor.Field("distancemin", distancemin);
}

void HulkDetectScript::Start() {
    // References already set are kept, and the rest are looked up in the parents. The enemy body
    // has no such lookup, and without it the trigger callback does nothing.
    if (!anim) anim = gameObject().GetComponentInParent<engine::Animator>();
    if (!nav) nav = gameObject().GetComponentInParent<engine::NavMeshAgent>();
    if (!navFollow) navFollow = gameObject().GetComponentInParent<NavFollow>();
    if (!enemyScript) enemyScript = gameObject().GetComponentInParent<HulkEnemyScript>();
}

void HulkDetectScript::Update() {
    player = engine().FindWithTag(GameTags::Player);
}

void HulkDetectScript::punch() {
    if (anim) anim->SetTrigger("Punch");
}

void HulkDetectScript::LookAt(const glm::vec3& point) {
    if (!enemy) return;
    engine::Transform& body = enemy->transform();
    const glm::vec3 to = point - body.position();
    // With the point straight above or below there is no heading, so the current one stays.
    // Otherwise only yaw is set, which keeps the body upright.
    if (to.x == 0.0f && to.z == 0.0f) return;
    body.SetRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void HulkDetectScript::SetChasing(bool chasing) {
    if (navFollow) navFollow->SetEnabled(chasing);
    if (nav) nav->SetEnabled(chasing);
}

void HulkDetectScript::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GameTags::Player)) return;
    if (!enemyScript || enemyScript->death || !enemy) return;
    // Before Update has found a hero, the collider's own object gives the position.
    const glm::vec3 hero = player ? player->transform().position() : other.transform().position();
    distance = glm::distance(enemy->transform().position(), hero);
    if (anim) anim->SetBool("Run", true);
    SetChasing(true);
    LookAt(hero);
    // In range, this undoes the run and chase set just above within the same step, so the enemy
    // stands to punch. At exactly `distancemin` it goes on chasing. The trigger is set again on
    // each step spent in range.
    if (distance < distancemin && !enemyScript->death) {
        if (anim) anim->SetBool("Run", false);
        SetChasing(false);
        LookAt(hero);
        punch();
    }
}
