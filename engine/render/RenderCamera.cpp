/*
 * Converts a camera's plain data into view and projection matrices and maps between pixels and
 * world points. Both mappings use the same matrices and flip y, because pixel rows count downwards
 * while clip space points up. A separate search picks the camera that draws the world.
 */
#include "engine/render/RenderCamera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// The camera pose without scale: unit axes and the position.
glm::mat4 RigidPose(const glm::mat4& m) {
    glm::mat4 pose(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(m[axis]);
        const float length = glm::length(column);
        pose[axis] = glm::vec4(length > 0.0f ? column / length : glm::vec3(0.0f), 0.0f);
    }
    pose[3] = m[3];
    return pose;
}
}  // namespace

glm::vec3 RenderCamera::forward() const {
    return glm::normalize(glm::vec3(cameraToWorld[2]));
}

glm::mat4 RenderCamera::ViewMatrix() const {
    // Scale is removed before inverting, so a scaled camera object does not distort view
    // distances.
    return glm::inverse(RigidPose(cameraToWorld));
}

glm::mat4 RenderCamera::ProjectionMatrix(float aspect) const {
    if (projection == Projection::Orthographic) {
        // A size of 5 with an aspect of 2 shows an area 20 wide and 10 high.
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray RenderCamera::ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    const glm::vec2 ndc(2.0f * pixel.x / screenSize.x - 1.0f, 1.0f - 2.0f * pixel.y / screenSize.y);
    // The pixel is unprojected on the near plane (z = -1) and the far plane (z = 1). Dividing by w
    // undoes the perspective, and the line between both points gives the ray.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

std::optional<glm::vec3> RenderCamera::WorldToScreenPoint(glm::vec3 world,
                                                          glm::vec2 screenSize) const {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    // In perspective, clip w equals view z, so a point at or behind the camera would divide by
    // zero or appear mirrored. Orthographic points pass, and their distance may be negative.
    if (projection == Projection::Perspective && view.z <= 0.0f) return std::nullopt;
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec3((ndc.x + 1.0f) * 0.5f * screenSize.x, (1.0f - ndc.y) * 0.5f * screenSize.y,
                     view.z);
}

std::optional<size_t> SelectWorldCamera(std::span<const RenderCamera> cameras) {
    std::optional<size_t> best;
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (!cameras[i].enabled) continue;
        // The comparison includes equality so that a later camera wins a tie: depths 0, 1, 1
        // select index 2.
        if (!best || cameras[i].depth >= cameras[*best].depth) best = i;
    }
    return best;
}

}  // namespace engine
