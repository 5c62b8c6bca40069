/*
 * Ties the component's active state to the RenderSystem: enabling enlists it, disabling delists
 * it, and both do nothing when the engine offers no RenderSystem service.
 */
#include "engine/render/BlobShadowCaster.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void BlobShadowCaster::VisitFields(FieldVisitor& v) {
    v.Field("radius", radius);
    v.Field("opacity", opacity);
    v.Field("fadeHeight", fadeHeight);
}

void BlobShadowCaster::OnEnable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Enlist(*this);
}

void BlobShadowCaster::OnDisable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Delist(*this);
}

}  // namespace engine
