#pragma once
// PlayerController: a simpler mover beside RunPlayerController. While the
// "MoveBar" stick is held it walks the capsule (with the mover's gravity)
// along the stick turned into the main camera's frame, and turns toward the
// walking direction. No ground flag, no jump; nothing in the game reads it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "game/gameplay/hero/CameraHandle.h"

class PlayerController final : public engine::Component {
    ENGINE_COMPONENT(PlayerController)

public:
    float moveSpeed = 160.0f;
    float rotationSpeed = 10.0f;
    engine::Ref<CameraHandle> cameraHandle;  // not read

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool isDead = false;  // never set
    engine::Ref<engine::ui::Joystick> joystick;
    glm::vec3 moveDirection{0.0f};
    engine::Ref<engine::CharacterController> character;
};
