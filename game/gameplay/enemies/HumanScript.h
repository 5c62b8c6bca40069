#pragma once
// HumanScript: the human fighter, a character with its own health bar, punch,
// kick and jump. Enemy strikes ("EPunch", "EKick") entering it start
// "Hitimpact" and take `amount` each; at 0 or below it sets "Death", hides its
// `Controls` and shows `youLose`. It has no recovery.
//
// Punch() and Kick() start the states "Attack" and "Kick", whose clips open and
// close the hit boxes (CollisionOn / CollisionOff, CollisionOnK / CollisionOffK);
// a hit taken, death, being switched off or the clip cut short close them too,
// and a fallen fighter opens none.
// Jump() asks for the jump pose; the clip's Force() pushes it up.
//
// Landing: each physics step it touches an object on the ground layer (10) it
// is grounded and disarms the landing 0.5 s later (landReadyN); leaving the
// ground arms it 0.5 s later (landReady), if it is still in the air then.
// Touching ground while armed ends the jump pose ("Jump" off) and plays the
// landing dust on each contact step until the disarm, so only flights of more
// than 0.5 s end that way; after a shorter hop the pose stays.
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/enemies/HumanAnimationStates.h"
#include "game/gameplay/enemies/StrikeContacts.h"
#include "game/gameplay/hero/StrikeWindow.h"

class HumanScript final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(HumanScript)

public:
    static constexpr int kGroundLayer = 10;

    engine::Ref<engine::Rigidbody> rigi;  // found on start; takes the jump force
    float jumpSpeed = 100.0f;             // jump force
    engine::Ref<engine::Animator> anim;   // found on start
    HumanAnimationStates currentState = HumanAnimationStates::Idle;  // written by the state hooks
    int startingHealth = 100;
    int currentHealth = 100;                       // = startingHealth on creation
    engine::Ref<engine::ui::Slider> healthSlider;  // shows currentHealth
    int amount = 5;                                // health lost per enemy strike
    engine::Ref<engine::GameObject> youLose;       // shown when the fighter dies
    engine::Ref<engine::GameObject> Controls;      // the fighter's controls; hidden when it dies
    bool grounded = false;                         // touching the ground layer
    bool readytoLand = false;                      // armed for the landing effect
    engine::Ref<engine::ParticleSystem> par1, par2, par3;  // landing dust
    engine::Ref<engine::GameObject> punch, kick;           // the hit boxes

    void Punch();
    void Kick();
    void Jump();
    /// The jump push (an event of the jump clip).
    void Force();
    void CollisionOn();
    void CollisionOff();
    void CollisionOnK();
    void CollisionOffK();
    /// Arms the landing, unless it is already back on the ground.
    void landReady();
    /// Disarms the landing.
    void landReadyN();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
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
    static bool OnGround(const engine::Collision& collision);
    void Touching();
    /// Ends both strike windows at once (a hit taken, death, switched off).
    void CloseStrikes();

    static const engine::MethodTable<HumanScript>& Methods();

    engine::ResetOnCopy<StrikeContacts> contacts_;
    StrikeWindow punchWindow_;
    StrikeWindow kickWindow_;
};
