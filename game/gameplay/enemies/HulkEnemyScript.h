#pragma once
// HulkEnemyScript: the brute, a heavy melee enemy. It counts as a living enemy
// while its "Surrender" marker child is on.
//
// Hits: a strike box entering the brute (any of its colliders; a box counts
// once however many of them it overlaps) tagged "Punch" or "Kick" starts
// "GotHit" and takes `playerHit`, also after death (the death steps then run
// again); "HPunch" and "HKick" do the same while it lives. At 0 health or below
// it stops its navigation agent and NavFollow, is pushed along `target`'s
// forward axis by `forceImpact`, sets "Death", takes its minimap marker off and
// switches the "Surrender" marker off. No sound, no change of time scale.
//
// Animation events: EnemyAttack / EnemyAttackOff open and close the `Punch` hit
// box ("EPunch"); a hit taken, death, being switched off or the punch clip cut
// short close it too, and a dead brute opens it no more. disable switches the
// whole brute off.
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/enemies/StrikeContacts.h"
#include "game/gameplay/hero/StrikeWindow.h"

class HulkEnemyScript final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(HulkEnemyScript)

public:
    engine::Ref<engine::Rigidbody> rigi;     // found on start; takes the death push
    engine::Ref<engine::Animator> anim;      // found on start
    engine::Ref<engine::GameObject> target;  // its forward axis is the direction of the death push
    float forceImpact = 100.0f;              // size of the death push
    engine::Ref<engine::GameObject> Punch;   // the punch hit box, tagged "EPunch"
    bool death = false;                      // dead; set once
    engine::Ref<engine::GameObject> Surrender;  // the living-enemy marker child
    bool die = false;                           // remove-at-once flag for the minimap marker
    float EnemyHealth = 200.0f;                 // = startingHealth on creation
    float startingHealth = 200.0f;
    float playerHit = 10.0f;  // health lost per hit of a player strike

    /// Loses `amount` health; at 0 or below runs the death steps (again, if already dead).
    void enemyDie(float amount);
    void EnemyAttack();
    void EnemyAttackOff();
    /// Switches the whole brute off.
    void disable();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    /// Takes the body and animator from the object where the layout left them unset.
    void FindParts();
    void TakeHit();

    static const engine::MethodTable<HulkEnemyScript>& Methods();

    engine::ResetOnCopy<StrikeContacts> contacts_;
    StrikeWindow punchWindow_;
};
