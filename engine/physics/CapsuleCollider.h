#pragma once
// CapsuleCollider: a capsule along the object's local Y axis around `center`.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
    /// Metres, before the object's scale (the larger of the X and Z scales applies).
    float radius = 0.5f;
    /// Tip to tip along local Y, metres, before the Y scale; at least 2 × radius.
    float height = 2.0f;

    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v.Field("radius", radius);
        v.Field("height", height);
    }
    physics::Shape ScaledShape(const glm::vec3& scale) const override {
        const glm::vec3 s = glm::abs(scale);
        return physics::Shape::Capsule(std::abs(radius) * std::max(s.x, s.z),
                                       std::abs(height) * s.y);
    }
};

}  // namespace engine
