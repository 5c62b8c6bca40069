#pragma once
// SphereCollider: a ball of `radius` around `center`.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
    /// Metres, before the object's scale (the largest scale axis applies).
    float radius = 0.5f;

    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v.Field("radius", radius);
    }
    physics::Shape ScaledShape(const glm::vec3& scale) const override {
        const glm::vec3 s = glm::abs(scale);
        return physics::Shape::Sphere(std::abs(radius) * std::max(s.x, std::max(s.y, s.z)));
    }
};

}  // namespace engine
