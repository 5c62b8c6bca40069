#pragma once
// BoxCollider: a box of `size` around `center`, turned with its object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
    /// Full size along the object's local axes, metres (before the object's scale).
    glm::vec3 size{1.0f};

    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v.Field("size", size);
    }
    physics::Shape ScaledShape(const glm::vec3& scale) const override {
        return physics::Shape::Box(glm::abs(size * scale) * 0.5f);
    }
};

}  // namespace engine
