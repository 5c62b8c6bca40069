/*
 * Splits following the hero into three stages: Start looks up the hero and the stick once, Update
 * samples the stick, and LateUpdate applies the samples to the rig. A missing stick reads as zero,
 * which holds the current angles.
 */
#include "game/gameplay/hero/CameraHandle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/framework/GameScene.h"
#include "game/gameplay/hero/GameTags.h"

void CameraHandle::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Pivot", Pivot);
    visitor.Field("moveSpeed", moveSpeed);
    visitor.Field("rotationSpeed", rotationSpeed);
    visitor.Field("limitAngle", limitAngle);
}

void CameraHandle::Start() {
    gameScene = engine().FindObjectOfType<GameScene>();
    if (gameScene && gameScene->playerScript)
        currentTarget = &gameScene->playerScript->gameObject();
    if (engine::GameObject* bar = engine().FindWithTag(GameTags::ShootBar))
        joystick = bar->GetComponent<engine::ui::Joystick>();
}

void CameraHandle::Update() {
    horizontal = joystick ? joystick->horizontal() : 0.0f;
    vertical = joystick ? joystick->vertical() : 0.0f;
}

void CameraHandle::LateUpdate() {
    if (currentTarget) transform().SetPosition(currentTarget->transform().position());
    transform().Rotate({0.0f, horizontal * rotationSpeed, 0.0f}, engine::Space::Self);
    // The stored angle itself is clamped, so pushing past the limit builds up nothing: 34 with
    // vertical -1 and speed 3 stops at 35, and reversing gives 32 at once.
    pivotClamp = std::clamp(pivotClamp - vertical * rotationSpeed, -limitAngle, limitAngle);
    if (Pivot) Pivot->transform().SetLocalEulerAngles({pivotClamp, 0.0f, 0.0f});
}
