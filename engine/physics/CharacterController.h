#pragma once
// CharacterController: an upright capsule mover for characters. Move collides
// and slides along solid colliders (static ones, rigid bodies and other
// characters, none of which it pushes), climbs steps up to stepOffset and walks
// slopes up to slopeLimit; it moves the object's transform at once. It is also a
// collider: rays hit it, triggers report it, bodies bounce off it.
//
// Usual set-up: the object's origin at the feet and center = (0, height / 2, 0).
// Sizes follow the object's scale (height by Y, radius by the larger of X and Z).
#include "engine/physics/Collider.h"

namespace engine {

class CharacterController final : public Collider {
    ENGINE_COMPONENT(CharacterController)
    /// Tip to tip, metres; typical 2.
    float height = 2.0f;
    /// Metres; typical 0.3..0.5.
    float radius = 0.5f;
    /// Air kept between the capsule and what it touches, metres; about 10 % of the radius.
    float skinWidth = 0.08f;
    /// Highest step climbed without jumping, metres.
    float stepOffset = 0.3f;
    /// Steepest walkable ground, degrees.
    float slopeLimit = 45.0f;

    /// Moves by `motion` metres; returns the physics::CollisionFlags bits it touched.
    unsigned Move(const glm::vec3& motion);
    /// Walks at `speed` m/s (its y is ignored) for this frame's deltaTime with gravity;
    /// returns isGrounded.
    bool SimpleMove(const glm::vec3& speed);
    /// Touched ground during the last Move or SimpleMove.
    bool isGrounded() const { return (flags_ & physics::kCollidedBelow) != 0; }
    unsigned collisionFlags() const { return flags_; }

    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v.Field("height", height);
        v.Field("radius", radius);
        v.Field("skinWidth", skinWidth);
        v.Field("stepOffset", stepOffset);
        v.Field("slopeLimit", slopeLimit);
    }
    physics::Shape ScaledShape(const glm::vec3& scale) const override;
    /// The mover's settings for the object's current scale and rotation.
    physics::MoverSettings ScaledSettings() const;

private:
    unsigned flags_ = physics::kCollidedNone;
};

}  // namespace engine
