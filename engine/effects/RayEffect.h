#pragma once
// RayEffect: a beam that casts a ray ahead of its object (along its forward
// axis) in every physics step while it is on. When the ray starts hitting a
// collider (the first step it finds it, or the first step after it hit
// something else or nothing) the hit is handled — `impact` is placed at the hit
// point and switched on — and then reported through OnEffectHit. A collider that
// stays under the ray is reported once; `impact` goes off when the ray hits
// nothing. A LineRenderer on the same object, if any, is drawn each frame from
// the object to where the ray ends.
#include <glm/glm.hpp>

#include "engine/effects/Effect.h"

namespace engine {

class RayEffect : public Effect {
    ENGINE_COMPONENT(RayEffect)

    /// Metres the ray reaches ahead of the object; typical 20..40.
    float distance = 30.0f;
    /// Sparks at the hit point, shown while the ray hits something (optional).
    Ref<GameObject> impact;

    /// The collider under the ray after the last physics step, or nullptr.
    Collider* target() const { return ray_.target.get(); }
    /// Where the ray ends: the hit point, or `distance` ahead when it hits nothing.
    glm::vec3 endPoint() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct RayState {
        Ref<Collider> target;
        float length = 0.0f;  // metres from the object to the end of the ray
    };
    RayState ray_;
};

}  // namespace engine
