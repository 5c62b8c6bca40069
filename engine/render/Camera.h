#pragma once
// Camera component: a view of the world from its object's transform (looking
// along +Z). Each frame the enabled camera (component enabled, object active)
// with the highest depth draws the world, so a cut-in camera with a higher
// depth takes over when enabled and hands back when disabled. A camera with a
// `targetView` draws into the UI instead (ModelViewScene).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderCamera.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, world units
    float nearClipPlane = 0.3f;     // metres
    float farClipPlane = 1000.0f;   // metres
    float depth = 0.0f;             // the enabled camera with the highest depth draws
    CameraClear clearFlags = CameraClear::Sky;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // for CameraClear::SolidColor
    /// Set: a view camera. It never draws the world; it draws its stage (the meshes
    /// and lights under its parent object, which the world then leaves out) into the
    /// UI's ModelView elements of this name, each with its own aspect.
    std::string targetView;

    /// This camera as render data, posed by its transform.
    RenderCamera ToRenderCamera() const;

    /// A ray through a screen pixel (origin top-left) of the current framebuffer.
    Ray ScreenPointToRay(glm::vec2 pixel) const;
    /// Screen pixel (origin top-left) and view depth of a world point; nothing behind the camera.
    std::optional<glm::vec3> WorldToScreenPoint(glm::vec3 world) const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 ScreenSize() const;
};

}  // namespace engine
