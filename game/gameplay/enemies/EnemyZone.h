#pragma once
// EnemyZone: the large trigger around a street enemy that sees the hero, shared
// by the brawler's DetectPlayer and the shooter's EnemyShoot.
//
// On every physics step in which the hero ("Player") stays inside the zone and
// the enemy lives: "Run" is set; while the hero is farther than `distancemin`
// and on the ground, "Shoot" is cleared and the enemy walks straight at the
// hero at `speed` (never past it); the enemy turns to face the hero; closer
// than `distancemin`, "Run" is cleared and the enemy attacks (Close). With the
// hero in the air the enemy stands and faces it. Nothing is reset when the hero
// leaves: the pose stays as it was and the enemy stops.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "game/gameplay/enemies/EnemyScript.h"

class EnemyZone : public engine::Component, public engine::PhysicsCallbacks {
public:
    engine::Ref<engine::Animator> anim;      // the enemy's animator
    engine::Ref<engine::GameObject> enemy;   // the enemy's body
    engine::Ref<engine::GameObject> player;  // the active hero, found on start
    float distance = 0.0f;                   // enemy to hero, metres, at the last step
    float distancemin = 1.0f;                // stop distance (and the shooter's firing distance)
    engine::Ref<EnemyScript> enemyScript;
    float speed = 10.0f;  // approach speed, metres per second

    /// Fires the trigger "Punch" (for animation events).
    void punch();

    void OnTriggerStay(engine::Collider& other) override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    /// The hero is within `distancemin`: the brawler punches, the shooter shoots.
    virtual void Close() = 0;
    bool Alive() const;
};
