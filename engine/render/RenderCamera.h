#pragma once
// RenderCamera: a camera as plain data. Every frame the enabled camera with
// the highest depth draws the world; on equal depth the later one in the list
// wins (it would have been drawn last).
#include <glm/glm.hpp>
#include <optional>
#include <span>

namespace engine {

enum class Projection { Perspective, Orthographic };
enum class CameraClear {
    Sky,         // the environment's sky gradient
    SolidColor,  // clearColor
};

/// A ray in world space; `direction` is unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

struct RenderCamera {
    glm::mat4 cameraToWorld{1.0f};  // the camera looks along its +Z, +Y up; scale ignored
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view height, world units (orthographic)
    float nearClip = 0.3f;          // metres
    float farClip = 1000.0f;        // metres
    float depth = 0.0f;             // higher draws over lower
    bool enabled = true;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};

    glm::vec3 position() const { return glm::vec3(cameraToWorld[3]); }
    glm::vec3 forward() const;
    glm::mat4 ViewMatrix() const;
    /// Clip space of OpenGL (z in -1..1); `aspect` = width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;

    /// The world point seen at a screen pixel (origin top-left) as a ray from the near plane.
    Ray ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const;
    /// Screen pixel (origin top-left) and distance along the view axis (metres);
    /// nothing when the point is behind the camera.
    std::optional<glm::vec3> WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
};

/// Index of the camera that draws the world, or nothing when none is enabled.
std::optional<size_t> SelectWorldCamera(std::span<const RenderCamera> cameras);

}  // namespace engine
