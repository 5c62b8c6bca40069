/*
 * Turns trigger contacts and animation events into the brute's health, death and punch box. A
 * strike passes from OnTriggerEnter through the contact filter and a tag check to TakeHit, which
 * closes the punch window, plays the reaction and hands the health loss to enemyDie. Clip events
 * arrive by name through ReceiveMessage and open or close the same window, which LateUpdate keeps
 * in step with the animator. Health is set in Awake, so it is ready before a first hit.
 */
#include "game/gameplay/enemies/HulkEnemyScript.h"

#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/enemies/NavFollow.h"
#include "game/gameplay/hero/GameTags.h"

// The table is built on the first call and shared by all instances. Its keys are the names a
// message must carry, so a renamed key no longer answers to the old event name.
const engine::MethodTable<HulkEnemyScript>& HulkEnemyScript::Methods() {
    static const engine::MethodTable<HulkEnemyScript> table = {
        {"EnemyAttack", &HulkEnemyScript::EnemyAttack},
        {"EnemyAttackOff", &HulkEnemyScript::EnemyAttackOff},
        {"disable", &HulkEnemyScript::disable},
    };
    return table;
}

bool HulkEnemyScript::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void HulkEnemyScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("rigi", rigi);
    visitor.Field("anim", anim);
    visitor.Field("target", target);
    visitor.Field("forceImpact", forceImpact);
    visitor.Field("Punch", Punch);
    visitor.Field("Surrender", Surrender);
    visitor.Field("die", die);
    visitor.Field("startingHealth", startingHealth);
    visitor.Field("playerHit", playerHit);
}

void HulkEnemyScript::Awake() {
    EnemyHealth = startingHealth;
    FindParts();  // hits may come before the first frame
}

void HulkEnemyScript::Start() {
    FindParts();
}

// Only unset references are looked up, so the second call, from Start, keeps what the layout or
// Awake supplied and retries what was still missing.
void HulkEnemyScript::FindParts() {
    if (!rigi) rigi = gameObject().GetComponent<engine::Rigidbody>();
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>();
}

void HulkEnemyScript::OnDisable() {
    contacts_.Clear();  // switched off: the boxes touching it now report no exits
    punchWindow_.Close(Punch.get());
}

void HulkEnemyScript::LateUpdate() {
    punchWindow_.Follow(Punch.get(), anim.get());
}

void HulkEnemyScript::OnTriggerEnter(engine::Collider& other) {
    if (!contacts_.Enter(other)) return;  // the same box reaching another of its colliders
    const engine::GameObject& box = other.gameObject();
    if (box.CompareTag(GameTags::Punch) || box.CompareTag(GameTags::Kick)) {
        TakeHit();
    } else if ((box.CompareTag(GameTags::HPunch) || box.CompareTag(GameTags::HKick)) && !death) {
        TakeHit();
    }
}

void HulkEnemyScript::OnTriggerExit(engine::Collider& other) {
    contacts_.Exit(other);
}

void HulkEnemyScript::TakeHit() {
    punchWindow_.Close(Punch.get());  // the hit reaction cuts the punch short
    if (anim) anim->Play("GotHit");
    enemyDie(playerHit);
}

void HulkEnemyScript::enemyDie(float amount) {
    // With the defaults, 200 health and 10 per hit, the twentieth hit brings it to exactly 0 and
    // runs the death steps.
    EnemyHealth -= amount;
    if (EnemyHealth > 0.0f) return;
    if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* follow = gameObject().GetComponent<NavFollow>()) follow->SetEnabled(false);
    if (rigi && target) rigi->AddForce(target->transform().forward() * forceImpact);
    if (anim) anim->SetBool("Death", true);
    death = true;
    engine::MinimapMarker::RemoveFrom(gameObject(), die);
    if (Surrender) Surrender->SetActive(false);
}

void HulkEnemyScript::EnemyAttack() {
    // An event from a punch clip that arrives after death must not open the box again.
    if (!death) punchWindow_.Open(Punch.get(), anim.get());
}

void HulkEnemyScript::EnemyAttackOff() {
    punchWindow_.Close(Punch.get());
}

void HulkEnemyScript::disable() {
    gameObject().SetActive(false);
}
