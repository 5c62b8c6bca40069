#pragma once
// EnemyScript: the body of a street enemy (brawler or shooter) — its health,
// what each kind of hit does to it, its death, and the punch, kick and gun that
// its clips drive through animation events.
//
// Hits (the enemy's trigger, in this order): "Punch" flings it up and kills it
// at once, "Kick" kills it at once (both silently and even when already dead);
// "HPunch" and "HKick" start "GotHit", cost `playerHit` health and play
// "Sounds/PlayerPunch" while it lives. A spinner colliding with it kills it in
// slow motion (time scale 0.4); MagicDeath is the special attack's kill.
// Every kill throws the body along the hero's facing, sets "Death", switches the
// "Surrender" marker off and removes the minimap marker; every kill but the
// magic one sets the time scale back to 1 two seconds (scaled) later.
//
// Animation events: EnemyPunch / EnemyPunchOff and EnemyKick / EnemyKickOff
// open and close the hit boxes (a hit taken, death, being switched off or the
// clip cut short close them too; a dead enemy opens none); Shoot fires a bullet
// (only with `gunParticles`), FinalShoot fires and puts the flash out 0.2 s
// later; disable sets the time scale back to 1.
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/enemies/StrikeContacts.h"
#include "game/gameplay/hero/StrikeWindow.h"

class EnemyScript final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(EnemyScript)

public:
    engine::Ref<engine::Rigidbody> rigi;        // found on start; takes the knock-back forces
    engine::Ref<engine::Animator> anim;         // found on start
    float forceImpact = 100.0f;                 // size of each knock-back force
    engine::Ref<engine::GameObject> Punch;      // punch hit box ("EPunch")
    engine::Ref<engine::GameObject> kick;       // kick hit box ("EKick")
    bool death = false;                         // dead; set once, never cleared
    engine::Ref<engine::GameObject> Surrender;  // the "Surrender" marker child
    bool die = false;                           // remove-at-once flag of the minimap marker removal
    float EnemyHealth = 200.0f;                 // = startingHealth on creation
    float startingHealth = 200.0f;
    float playerHit = 10.0f;                           // health lost per "HPunch" / "HKick" hit
    engine::Ref<engine::Light> gunLight;               // muzzle flash light
    engine::Ref<engine::ParticleSystem> gunParticles;  // muzzle flash; none: cannot shoot
    engine::Ref<engine::GameObject> bullet;            // bullet template
    engine::Ref<engine::GameObject> bulletShooter;     // muzzle: bullets fly along its forward
    float shootSpeed = 0.0f;                           // force on a fired bullet
    engine::Ref<engine::GameObject> Cube;              // switched off by a spinner kill
    engine::Ref<engine::GameObject> character;         // the active hero, found on start
    engine::Ref<engine::ParticleSystem> hitFlash;      // sparks shown on every strike taken
    float bulletLifetime = 3.0f;  // seconds a bullet that hits nothing flies before it goes

    /// Killed by a special-attack effect; nothing when already dead.
    void MagicDeath();
    /// Loses `amount` health, dying at 0 or below.
    void enemyDie(float amount);
    void EnemyPunch();
    void EnemyPunchOff();
    void EnemyKick();
    void EnemyKickOff();
    void Shoot();
    void FinalShoot();
    void DisableEffects();
    /// Sets the global time scale back to 1.
    void disable();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void InstantDeath();
    void Fall();
    /// The hero's facing; the enemy's own backward when no hero is known.
    glm::vec3 HeroForward();
    void AddForce(const glm::vec3& force);
    /// Ends both strike windows at once (a hit taken, death, switched off).
    void CloseStrikes();
    void Flash();

    static const engine::MethodTable<EnemyScript>& Methods();

    // A fist over the body and an open strike box of the enemy's at once is one hit.
    engine::ResetOnCopy<StrikeContacts> contacts_;
    StrikeWindow punchWindow_;
    StrikeWindow kickWindow_;
};
