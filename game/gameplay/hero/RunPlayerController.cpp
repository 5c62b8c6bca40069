/*
 * Moves the hero's capsule from joystick input, one displacement per physics step. Start collects
 * the stick, capsule, animator and camera rig; FixedUpdate then builds the horizontal part and
 * lets SlopeWork and FullWork settle FullSpeed, the vertical speed they share. ButtonJump just
 * arms a jump, which the following steps play out by advancing Timer in Jump. DontMove is static,
 * so setting it halts the step for whichever hero is active.
 */
#include "game/gameplay/hero/RunPlayerController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/GameTags.h"

engine::Ref<RunPlayerController> RunPlayerController::instance;
bool RunPlayerController::DontMove = false;

void RunPlayerController::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("MoveSpeed", MoveSpeed);
    visitor.Field("Gravity", Gravity);
    visitor.Field("JumpHeigh", JumpHeigh);
    visitor.Field("JumpTime", JumpTime);
    visitor.Field("_cam", _cam);
}

void RunPlayerController::Awake() {
    instance = this;
}

void RunPlayerController::Start() {
    if (engine::GameObject* bar = engine().FindWithTag(GameTags::MoveBar))
        moveJoystick = bar->GetComponent<engine::ui::Joystick>();
    _cha = gameObject().GetComponent<engine::CharacterController>();
    anim = gameObject().GetComponentInChildren<engine::Animator>();
    // A rig that is already set is kept; otherwise the search climbs two parents from the main
    // camera.
    if (!_cam) {
        if (engine::GameObject* camera = engine().FindWithTag("MainCamera"))
            if (engine::GameObject* pivot = camera->transform().parent())
                _cam = pivot->transform().parent();
    }
    if (_cha) CenterHeight = _cha->height * 0.5f;
    // The static flag outlives a hero, so a teleport cut off before its release would otherwise
    // leave the next hero frozen.
    DontMove = false;
}

// Writes the outputs only when it returns true, so the caller's defaults stand while walking.
bool RunPlayerController::Flying(float& flySpeed, float& flyHeight) const {
    auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
    if (!hud || !hud->flying) return false;
    flySpeed = hud->flySpeed;
    flyHeight = hud->flyPostion;
    return true;
}

void RunPlayerController::FixedUpdate() {
    if (DontMove) return;
    const float delta = engine().time().fixedDeltaTime;
    engine::Transform& self = transform();

    glm::vec3 forward{0.0f, 0.0f, 1.0f}, right{1.0f, 0.0f, 0.0f};
    if (_cam) {
        forward = _cam->transform().forward();
        right = _cam->transform().right();
    }
    const float h = moveJoystick ? moveJoystick->horizontal() : 0.0f;
    const float v = moveJoystick ? moveJoystick->vertical() : 0.0f;
    MoveDirector = forward * v + right * h;
    // Only longer vectors are shortened, so a half push still walks at half speed.
    if (glm::length(MoveDirector) > 1.0f) MoveDirector = glm::normalize(MoveDirector);

    MoveMent.x = MoveDirector.x * MoveSpeed;
    MoveMent.z = MoveDirector.z * MoveSpeed;
    MoveMent.y = 0.0f;
    float flySpeed = 1.0f, flyHeight = 0.0f;
    const bool flying = Flying(flySpeed, flyHeight);
    if (flying) MoveMent *= flySpeed;
    MoveMent *= delta;

    SlopeWork(delta);
    FullWork(delta);
    // Added after the flight multiplier and the delta scaling, so flySpeed does not touch the
    // vertical speed.
    MoveMent.y += FullSpeed * delta;

    // A zero direction cannot be normalised; with the stick centred the hero keeps its heading. At
    // a step of 0.02 s the slerp factor is 0.2.
    if (MoveDirector != glm::vec3(0.0f)) {
        const glm::quat look = glm::quatLookAtLH(glm::normalize(MoveDirector), {0.0f, 1.0f, 0.0f});
        self.SetRotation(glm::slerp(self.rotation(), look, delta * 10.0f));
    }
    if (_cha) _cha->Move(MoveMent);
    MoveDirector = glm::vec3(0.0f);
    MoveMent = glm::vec3(0.0f);

    const glm::vec3 at = self.position();
    // The position is read after Move, so pinning the height overrides the vertical motion the
    // capsule just made.
    self.SetPosition({at.x, flying ? flyHeight : at.y, at.z});
}

void RunPlayerController::SlopeWork(float delta) {
    const engine::Transform& self = transform();
    const float skin = _cha ? _cha->skinWidth : 0.0f;
    const glm::vec3 up = self.up();
    // The ray starts CenterHeight above the position and ends two skin widths below it: with a
    // skin of 0.08 it still finds ground 0.16 under the hero.
    PlayerOnTheGrounded = engine::Physics::Raycast(self.position() + up * CenterHeight, -up,
                                                   CenterHeight + 2.0f * skin, engine::kAllLayers);
    if (!PlayerOnTheGrounded) {
        if (anim) anim->SetBool("Jump", true);
        if (!CharInJump)
            FullSpeed -= Gravity * delta;
        else
            FullSpeed = Jump(delta);
    } else {
        FullSpeed = CharInJump ? Jump(delta) : 0.0f;
    }
}

void RunPlayerController::FullWork(float delta) {
    if (CharInJump)
        FullSpeed = Jump(delta);
    else if (PlayerOnTheGrounded)
        FullSpeed = -(Gravity * MoveSpeed * delta);
    else
        FullSpeed -= Gravity * delta;
}

float RunPlayerController::Jump(float delta) {
    if (anim) anim->SetBool("Jump", true);
    // Tested before Timer advances, so the call that carries Timer past 1 leaves the jump on and
    // the next call ends it.
    if (Timer > 1.0f) CharInJump = false;
    Timer += delta / JumpTime;
    return (JumpCurve ? JumpCurve->Evaluate(Timer) : 0.0f) * JumpHeigh;
}

void RunPlayerController::ButtonJump() {
    if (!PlayerOnTheGrounded || CharInJump) return;
    Timer = 0.0f;
    CharInJump = true;
}

engine::Routine RunPlayerController::MoveTo(glm::vec3 target) {
    DontMove = true;
    co_await engine::WaitForSeconds{0.1f};
    transform().SetPosition(target);
    co_await engine::WaitForSeconds{0.1f};
    DontMove = false;
}

void RunPlayerController::UseJumpCurve(const std::string& contentPath) {
    // A failed load also replaces the earlier curve; Jump then returns zero speed while Timer
    // still runs.
    JumpCurve = engine().resources().Load<engine::AnimationCurve>(contentPath);
    if (!JumpCurve) engine::Log::Warn("RunPlayerController: no jump curve " + contentPath);
}
