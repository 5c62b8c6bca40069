#pragma once
// PlayerScript: the hero's animation and fighting. After every frame it turns
// the "MoveBar" stick into animator parameters (Run, TurnLeft, TurnRight, Jump)
// and shows or hides the HUD's fly button; every frame it runs the idle dance
// timer (Dance after 7 s in Idle; right or forward input resets it).
//
// Fighting: punches and kicks fire animator triggers whose clips open and close
// the hit boxes (CollisionOn / CollisionOff, CollisionOnK / CollisionOffK); a
// strike cut short (a hit taken, death, another move, the hero switched off)
// closes its box too, and a fallen hero opens none;
// throws launch three spinners per throw while spinnerNumber lasts; special
// attacks (MajicEffect1) start an "AttackN" state and switch effect objects on
// and off through timed calls (scaled game time), refused while their guard
// effect is still on. Damage comes from enemy strikes entering the hero's
// collider ("EPunch", "EKick"), bullets colliding with it ("Bullet") and
// hit-scan shots (takeDamage); at 0 or below the hero dies into the loss panel,
// unless the loss or win panel is already showing.
#include <array>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Joystick.h"
#include "game/gameplay/hero/HulkAnimationStates.h"
#include "game/gameplay/hero/StrikeWindow.h"

class PlayerScript final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(PlayerScript)

public:
    static constexpr int kEffectCount = 15;

    engine::Ref<engine::GameObject> groundBreak;  // ground-crack effect (template)
    float h = 0.0f;                               // last stick values, -1..1
    float v = 0.0f;
    engine::Ref<engine::Animator> anim;  // found on start
    HulkAnimationStates currentState = HulkAnimationStates::Idle;
    int startingHealth = 100;
    int currentHealth = 100;                               // = startingHealth on creation
    int amount = 5;                                        // health lost per enemy strike or bullet
    engine::Ref<engine::ParticleSystem> par1, par2, par3;  // dust
    engine::Ref<engine::GameObject> punch;                 // its collider is the punch hit box
    engine::Ref<engine::GameObject> kick;                  // its collider is the kick hit box
    float timer = 0.0f;                                    // idle timer
    float idleTime = 1.0f;                                 // idle timer rate
    engine::Ref<engine::GameObject> spinner, spinner2, spinner3;  // templates
    engine::Ref<engine::GameObject> spinnerShooter, spinnerShooter2, spinnerShooter3;
    float shootSpeed = 100.0f;                                         // force of a throw
    float spinnerNumber = 15.0f;                                       // throws left
    std::array<engine::Ref<engine::GameObject>, kEffectCount> Effect;  // Effect1 .. Effect15
    engine::Ref<engine::ui::Joystick> moveBar;                         // found on start

    /// Effect1 .. Effect15 by their number.
    engine::GameObject* EffectObject(int number) const;

    // ---- Movement half ----
    void Jump();
    /// Fires "Throw" while spinners are left; the throw clip then calls Throw().
    void animate();
    /// Throws the three spinners (an event of the throw clip).
    void Throw();

    // ---- Combat half ----
    void Punch();
    void Kick();
    /// Starts special attack `i` (1..12 and 16); other numbers do nothing.
    void MajicEffect1(int i);
    void CollisionOn();
    void CollisionOff();
    void CollisionOnK();
    void CollisionOffK();
    void particlePlay();
    void particlePlay2();
    void ground();
    void waitG();
    void PlayAnim1();
    void PlayAnim2();
    void PlayAnim3();
    void PlayAnim4();
    void PlayAnim5();
    void PlayAnim6();
    void PlayAnim8();
    void PlayAnim9();
    void PlayAnim16();
    void TurnOffAnim3();
    void TurnOffAnim4();
    void TurnOffAnim7();
    void TurnOffAnim9();
    /// A hit-scan shot; `hitpoint` is not used.
    void takeDamage(int damage, glm::vec3 hitpoint);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Damage(int damage);
    void Die();
    void SetEffect(int number, bool active);
    /// Ends both strike windows at once (a hit taken, death, switched off).
    void CloseStrikes();
    /// The HUD, when it is up.
    class GamePanel* Hud() const;

    static const engine::MethodTable<PlayerScript>& Methods();

    StrikeWindow punchWindow_;
    StrikeWindow kickWindow_;
};
