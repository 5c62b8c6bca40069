/*
 * Gives an object one renderer per model part, passes a renderer's settings through a field
 * visitor, and keeps it enlisted with the render system while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::AddModel(GameObject& object, const Model& model) {
    for (const ModelPart& part : model.parts) {
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->mesh = part.mesh;
        renderer->material = part.material;
    }
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    // Only the names are visited, not the mesh and texture pointers, so pointers set in code do
    // not pass through here.
    v.Field("mesh", meshName);
    v.Field("texture", textureName);
    v.Field("visible", visible);
    v.Field("color", material.color);
    v.Field("emission", material.emission);
    v.Field("tiling", material.tiling);
    v.Field("offset", material.offset);
    v.Field("lit", material.lit);
    v.Field("doubleSided", material.doubleSided);
    v.Field("castShadows", material.castShadows);
    bool transparent = material.blend == BlendMode::Alpha;
    v.Field("transparent", transparent);
    // The bool cannot express Additive: it is false for such a material, whose blend is kept
    // whatever the visitor writes back.
    if (material.blend != BlendMode::Additive)
        material.blend = transparent ? BlendMode::Alpha : BlendMode::Opaque;
}

void MeshRenderer::OnEnable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Enlist(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Delist(*this);
}

}  // namespace engine
