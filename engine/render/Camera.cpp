/*
 * Packs the component's fields and transform into a RenderCamera and leaves the projection maths
 * to that type. The screen conversions build a fresh one per call, so a moved transform or changed
 * field counts at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderCamera Camera::ToRenderCamera() const {
    RenderCamera camera;
    camera.cameraToWorld = transform().LocalToWorld();
    camera.projection = orthographic ? Projection::Orthographic : Projection::Perspective;
    camera.fieldOfView = fieldOfView;
    camera.orthographicSize = orthographicSize;
    camera.nearClip = nearClipPlane;
    camera.farClip = farClipPlane;
    camera.depth = depth;
    camera.enabled = IsActiveAndEnabled();
    camera.clear = clearFlags;
    camera.clearColor = backgroundColor;
    return camera;
}

glm::vec2 Camera::ScreenSize() const {
    const Renderer* renderer = engine().Service<Renderer>();
    // Without a Renderer service the conversions assume 1280 x 720, which keeps the size non-zero.
    return renderer ? glm::vec2(renderer->framebufferSize()) : glm::vec2(1280.0f, 720.0f);
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    return ToRenderCamera().ScreenPointToRay(pixel, ScreenSize());
}

std::optional<glm::vec3> Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ToRenderCamera().WorldToScreenPoint(world, ScreenSize());
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographic", orthographic);
    v.Field("fieldOfView", fieldOfView);
    v.Field("orthographicSize", orthographicSize);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("depth", depth);
    // The visitor sees the clear mode as a bool. It is loaded from clearFlags first, so a visitor
    // that leaves it alone keeps Sky or SolidColor as it was, and one that writes it picks between
    // those two.
    bool solidColor = clearFlags == CameraClear::SolidColor;
    v.Field("solidColorClear", solidColor);
    clearFlags = solidColor ? CameraClear::SolidColor : CameraClear::Sky;
    v.Field("backgroundColor", backgroundColor);
    v.Field("targetView", targetView);
}

void Camera::OnEnable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Enlist(*this);
}

void Camera::OnDisable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Delist(*this);
}

}  // namespace engine
