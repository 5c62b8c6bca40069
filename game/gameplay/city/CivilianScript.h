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
// leaves that ground, it turns about (heading + 180, in 0..360), and while the
// way ahead along its facing leaves it, it stands and turns instead of walking.
// Timed in Update, so it goes on when its object is switched off and on again.
//
// Near the hero (within kNearDistance), or with no hero, a pedestrian walks every
// frame. Farther away it keeps its headings but walks every second frame, and
// beyond kFarDistance (a speck in the fog) every kFarFrames-th frame with its
// animator resting, each time as far as it would have in those frames. A crowd
// across the city then costs little.
#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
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
    /// Metres from the hero beyond which a pedestrian walks every second frame.
    static constexpr float kNearDistance = 25.0f;
    /// Metres from the hero beyond which it walks every kFarFrames-th frame, not animated.
    static constexpr float kFarDistance = 60.0f;
    static constexpr int kFarFrames = 4;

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
    /// True while it is beyond kFarDistance from the hero.
    bool far() const { return far_; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// Turns about when the ground ahead along the heading is not the pedestrians';
    /// returns whether the ground ahead along the facing is.
    bool KeepToWalkableGround();

    /// Frames per step by the distance to the hero: 1, 2 or kFarFrames (the hero is
    /// looked for again each second while there is none).
    int FramesPerStep();

    engine::Ref<engine::CharacterController> controller;
    float heading_ = 0.0f;
    glm::vec3 targetRotation_{0.0f};
    float yaw_ = 0.0f;        // the facing now, degrees
    float untilNext_ = 0.0f;  // seconds to the next heading
    engine::AreaMask areas_ = 0;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::GameObject> hero_;
    float heroSearchIn_ = 0.0f;  // seconds until the next search while there is no hero
    bool far_ = false;
    int frame_ =
        0;  // frames counted away from the hero, from a start of its own (the crowd spreads)
};
