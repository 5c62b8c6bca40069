/*
 * Walks the capsule by the held stick: Update turns the stick into the camera's frame, flattens
 * and normalises it, then moves and turns the hero. Start finds the stick by tag and the mover on
 * the same object; without a stick Update does nothing, without a mover the hero only turns.
 */
#include "game/gameplay/hero/PlayerController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "game/gameplay/hero/CameraHandle.h"
#include "game/gameplay/hero/GameTags.h"

void PlayerController::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("moveSpeed", moveSpeed);
    visitor.Field("rotationSpeed", rotationSpeed);
    visitor.Field("cameraHandle", cameraHandle);
}

void PlayerController::Start() {
    if (engine::GameObject* bar = engine().FindWithTag(GameTags::MoveBar))
        joystick = bar->GetComponent<engine::ui::Joystick>();
    character = gameObject().GetComponent<engine::CharacterController>();
}

void PlayerController::Update() {
    if (isDead || !joystick || !joystick->held()) return;
    moveDirection = {joystick->horizontal(), 0.0f, joystick->vertical()};
    if (moveDirection == glm::vec3(0.0f)) return;
    if (engine::GameObject* camera = engine().FindWithTag("MainCamera"))
        moveDirection = camera->transform().TransformDirection(moveDirection);
    // A tilted camera gives the direction a vertical part; dropping it keeps the walk level.
    moveDirection.y = 0.0f;
    // Checked again because a camera looking straight down can leave nothing after flattening, and
    // normalising a zero vector gives NaN.
    if (moveDirection == glm::vec3(0.0f)) return;
    moveDirection = glm::normalize(moveDirection);
    const float step = engine().time().fixedDeltaTime;
    if (character) character->SimpleMove(moveDirection * moveSpeed * step);
    const glm::quat look = glm::quatLookAtLH(moveDirection, {0.0f, 1.0f, 0.0f});
    // With a step of 0.02 s and rotationSpeed 10 the factor is 0.2, a fifth of the remaining turn.
    transform().SetRotation(glm::slerp(transform().rotation(), look, step * rotationSpeed));
}
