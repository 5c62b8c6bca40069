#pragma once
// CivilianScript: a pedestrian wandering the city on its character mover.
//
// On creation it faces a random whole heading (0..359 degrees) and picks its
// first new heading; every directionChangeInterval seconds after that it picks
// again, uniformly within maxHeadingChange of the current one, each bound
// clamped to 0..360 (headings never wrap: near 0 or 360 they are pushed back
// into the range). Every frame it turns its Euler angles toward the heading by
// the fraction frameTime × directionChangeInterval and walks forward at `speed`
// with gravity (the mover collides with buildings and props).
//
// In a city with a navigation grid it also keeps to the pedestrians' ground
// (pavements, plaza, park, market square): when the way ahead along its heading
// leaves that ground, it turns about (heading + 180, in 0..360).
// Timed in Update, so it goes on when its object is switched off and on again.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavGrid.h"
#include "engine/physics/CharacterController.h"

class CivilianScript final : public engine::Component {
    ENGINE_COMPONENT(CivilianScript)

public:
    float speed = 5.0f;                    ///< metres per second
    float directionChangeInterval = 1.0f;  ///< seconds between new headings, and the turn rate
    float maxHeadingChange = 30.0f;        ///< degrees

    /// Metres ahead that are checked against the walkable ground.
    static constexpr float kLookAhead = 1.5f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Degrees, 0..360.
    float heading() const { return heading_; }
    /// Euler angles the pedestrian turns toward: (0, heading, 0).
    glm::vec3 targetRotation() const { return targetRotation_; }
    /// Picks the next heading as the routine does (also called by it).
    void NewHeading();
    /// Faces `degrees` (0..360) at once: heading, target and the object's turn.
    void SetHeading(float degrees);
    /// The navigation areas it keeps to (0: walks anywhere).
    void SetWalkableAreas(engine::AreaMask mask) { areas_ = mask; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// Turns about when the ground ahead along the heading is not the pedestrians'.
    void KeepToWalkableGround();

    engine::Ref<engine::CharacterController> controller;
    float heading_ = 0.0f;
    glm::vec3 targetRotation_{0.0f};
    float yaw_ = 0.0f;        // the facing now, degrees
    float untilNext_ = 0.0f;  // seconds to the next heading
    engine::AreaMask areas_ = 0;
};
