#pragma once
// MeshRenderer component: draws a mesh with a material at its object's
// transform while the component is enabled, its object active and `visible`
// set. An object may carry several (one per part of a model).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)

    std::shared_ptr<const Mesh> mesh;
    /// Layouts name a primitive here ("Box", "Sphere", "Capsule", "Cylinder",
    /// "Plane", "Quad"); it is used while `mesh` is empty.
    std::string meshName;
    Material material;
    /// Layouts name a texture resource here ("Textures/Windows"); used while the material has none.
    std::string textureName;
    bool visible = true;

    /// Adds one MeshRenderer per part of `model` to `object`.
    static void AddModel(GameObject& object, const Model& model);

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
