#pragma once
// ScreenLines: world line segments drawn as thin quads of the 2D layer, over
// the world (no depth test): what the debug view uses to show colliders and
// paths through any camera.
#include <glm/glm.hpp>
#include <optional>

#include "engine/draw2d/DrawList2D.h"
#include "engine/render/RenderCamera.h"

namespace engine {

struct WorldLine {
    glm::vec3 from{0.0f}, to{0.0f};  ///< world points
    glm::vec4 color{1.0f};           ///< RGBA 0..1
};

struct ScreenLine {
    glm::vec2 from{0.0f}, to{0.0f};  ///< framebuffer pixels, origin top-left
    glm::vec4 color{1.0f};
};

/// The part of `line` beyond the camera's near plane, in pixels of a screen of
/// `screenSize`; nothing when all of it lies nearer than the near plane or behind.
std::optional<ScreenLine> ProjectLine(const RenderCamera& camera, glm::vec2 screenSize,
                                      const WorldLine& line);

/// A quad `widthPixels` wide (typical 2) along `line`, centred on it.
Quad2D LineQuad(const ScreenLine& line, float widthPixels);

}  // namespace engine
