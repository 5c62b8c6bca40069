/*
 * Passes a light's settings through a field visitor and keeps the light enlisted with the render
 * system while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::VisitFields(FieldVisitor& v) {
    // The visitor may change this bool, so the type is rebuilt from it afterwards; false gives
    // Point.
    bool directional = type == LightType::Directional;
    v.Field("directional", directional);
    type = directional ? LightType::Directional : LightType::Point;
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("range", range);
    v.Field("shadows", shadows);
}

void Light::OnEnable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Enlist(*this);
}

void Light::OnDisable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Delist(*this);
}

}  // namespace engine
