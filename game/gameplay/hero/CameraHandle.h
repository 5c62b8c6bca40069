#pragma once
// CameraHandle: the camera rig's root. After every frame it stands at the
// hero's position, turns about its vertical axis by horizontal × rotationSpeed
// degrees and tilts its Pivot child by the accumulated pivotClamp (vertical ×
// rotationSpeed per frame, within ±limitAngle). The main camera sits under
// Pivot. Turning is per frame, not scaled by time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "game/framework/GameScene.h"

class CameraHandle final : public engine::Component {
    ENGINE_COMPONENT(CameraHandle)

public:
    engine::Ref<engine::GameObject> Pivot;  // the tilt node
    float moveSpeed = 0.0f;                 // not read
    float rotationSpeed = 3.0f;             // degrees per frame at full deflection
    float limitAngle = 35.0f;               // tilt limit, degrees, both ways
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float pivotClamp = 0.0f;                        // accumulated tilt, degrees
    engine::Ref<engine::ui::Joystick> joystick;     // the stick tagged "ShootBar"
    engine::Ref<engine::GameObject> currentTarget;  // the active hero
    engine::Ref<GameScene> gameScene;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};
