#pragma once
// SpinnerDetection: a trigger zone around a street enemy that cuts to a
// slow-motion view when a spinner ("Spinner") enters it while the enemy lives:
// the camera of the object named "CameraX" takes over (placed beside the
// enemy, looking at it), `mainCam` is switched off and the time scale drops to
// 0.2.
//
// The gameplay view comes back (CameraX's camera off, `mainCam` on) as soon as
// the time scale is back to 1 (an enemy's death restores it) or after
// `viewSeconds` of real time, whichever comes first. The time scale itself is
// left to the enemies' deaths.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "game/gameplay/enemies/EnemyScript.h"

class SpinnerDetection final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(SpinnerDetection)

public:
    static constexpr float kSlowMotion = 0.2f;

    engine::Ref<engine::GameObject> mainCam;    // the gameplay camera; found by tag when unset
    engine::Ref<engine::GameObject> playerCam;  // "CameraX", found by name on use
    engine::Ref<EnemyScript> enemy;
    float viewSeconds = 5.0f;  // longest real time the slow-motion view stays

    /// The slow-motion view is showing.
    bool viewing() const { return viewing_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void EndView();

    bool viewing_ = false;
    float realLeft_ = 0.0f;  // real seconds before the view ends by itself
};
