#pragma once
// RunPlayerController: moves the hero on every physics step — walking relative
// to the camera rig under the "MoveBar" joystick, gravity with a ray ground
// check, a jump that follows JumpCurve, and, while the HUD is flying, ten
// times the speed at the height the HUD holds (GamePanel::flyPostion).
//
// Step order (fixed step Δ): direction from the rig and the stick (length at
// most 1) → horizontal motion MoveSpeed × Δ (× flySpeed while flying) → ground
// check, then fall update → vertical motion FullSpeed × Δ → turn toward the
// direction (factor Δ × 10) → move the capsule → pin the height while flying.
// Airborne without a jump the fall speed grows by 2 × Gravity × Δ per step (the
// ground check and the fall update each apply gravity); during a jump the curve
// is read twice per step, so it runs from 0 to 1 in JumpTime / 2 seconds.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"

namespace engine {
class AnimationCurve;
}

class RunPlayerController final : public engine::Component {
    ENGINE_COMPONENT(RunPlayerController)

public:
    /// The active hero controller; set when a hero is created.
    static engine::Ref<RunPlayerController> instance;
    /// While set, the movement step does nothing (teleports).
    static bool DontMove;

    engine::Ref<engine::CharacterController> _cha;  // found on start
    engine::Ref<engine::Animator> anim;             // found on start
    glm::vec3 MoveDirector{0.0f};                   // this step's input direction
    glm::vec3 MoveMent{0.0f};                       // this step's displacement
    float MoveSpeed = 5.0f;                         // units per second
    float Gravity = 9.8f;                           // units per second squared
    bool PlayerOnTheGrounded = false;               // result of the last ground check
    engine::Ref<engine::GameObject> _cam;  // the rig's yaw root (main camera's grandparent)
    float CenterHeight = 2.0f;             // half the capsule height, set on start
    engine::Ref<engine::ui::Joystick> moveJoystick;  // the stick tagged "MoveBar"
    float FullSpeed = 0.0f;                          // vertical speed, units per second, + up
    bool CharInJump = false;
    std::shared_ptr<const engine::AnimationCurve> JumpCurve;  // speed over jump time 0..1
    float JumpHeigh = 5.0f;                                   // scale of the curve's value
    float JumpTime = 5.0f;                                    // jump duration scale
    float Timer = 0.0f;                                       // normalised jump time

    /// Loads JumpCurve from a curve file ("animators/Jump.curve.json"); logs when missing.
    void UseJumpCurve(const std::string& contentPath);
    /// Starts a jump when grounded and not jumping; otherwise nothing.
    void ButtonJump();
    /// Teleports the hero: holds movement, waits 0.1 s, places it, waits 0.1 s, releases.
    engine::Routine MoveTo(glm::vec3 target);

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void SlopeWork(float delta);
    void FullWork(float delta);
    float Jump(float delta);
    bool Flying(float& flySpeed, float& flyHeight) const;
};
