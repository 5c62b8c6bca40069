#pragma once
// Light component. A directional light shines along its object's forward
// axis (the brightest enabled one is the sun and may cast the shadow); a point
// light shines from its object's position up to `range`. Switching the
// component (or its object) off puts the light out.
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

class Light : public Component {
    ENGINE_COMPONENT(Light)

    LightType type = LightType::Point;
    glm::vec4 color{1.0f};   // rgb 0..1 (alpha unused)
    float intensity = 1.0f;  // typically 0..2 for the sun, 1..8 for a muzzle flash
    float range = 10.0f;     // metres (point lights)
    bool shadows = true;     // directional lights: cast the shadow map

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
