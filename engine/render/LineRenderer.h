#pragma once
// LineRenderer component: a camera-facing ribbon through two or more points,
// drawn while the component is enabled and its object active.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class LineRenderer : public Component {
    ENGINE_COMPONENT(LineRenderer)

    std::vector<glm::vec3> positions{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    bool useWorldSpace = true;  // false: positions are in the object's space
    float startWidth = 0.1f;    // metres
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    BlendMode blend = BlendMode::Alpha;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    /// Ignored outside 0..positionCount-1.
    void SetPosition(int index, glm::vec3 position);
    glm::vec3 GetPosition(int index) const;
    /// The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
