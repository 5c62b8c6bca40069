/*
 * Turns a world segment into a drawable strip in two stages: ProjectLine clips it at the near
 * plane and projects both ends to pixels, and LineQuad lays a thin turned rectangle over the
 * result.
 */
#include "engine/effects/ScreenLines.h"

#include <cmath>

namespace engine {

std::optional<ScreenLine> ProjectLine(const RenderCamera& camera, glm::vec2 screenSize,
                                      const WorldLine& line) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return std::nullopt;
    const glm::mat4 view = camera.ViewMatrix();
    glm::vec3 a = glm::vec3(view * glm::vec4(line.from, 1.0f));
    glm::vec3 b = glm::vec3(view * glm::vec4(line.to, 1.0f));
    // The camera looks along +Z of its space; keep what lies beyond the near plane.
    const float nearZ = camera.nearClip;
    if (a.z < nearZ && b.z < nearZ) return std::nullopt;
    // At most one end is still too near here, so the divisor is not zero. With nearZ 0.1, a.z -0.9
    // and b.z 1.1, a moves halfway to b. Clipping precedes projection because dividing by clip.w
    // fails at the camera plane.
    if (a.z < nearZ) a += (b - a) * ((nearZ - a.z) / (b.z - a.z));
    if (b.z < nearZ) b += (a - b) * ((nearZ - b.z) / (a.z - b.z));

    const glm::mat4 projection = camera.ProjectionMatrix(screenSize.x / screenSize.y);
    const auto toPixels = [&](const glm::vec3& point) {
        const glm::vec4 clip = projection * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::vec2((ndc.x + 1.0f) * 0.5f * screenSize.x,
                         (1.0f - ndc.y) * 0.5f * screenSize.y);
    };
    return ScreenLine{toPixels(a), toPixels(b), line.color};
}

Quad2D LineQuad(const ScreenLine& line, float widthPixels) {
    const glm::vec2 along = line.to - line.from;
    const float length = glm::length(along);
    Quad2D quad;
    // Straddles local y 0 so that the turn about line.from keeps the segment on the centre line.
    quad.rect = {0.0f, -widthPixels * 0.5f, length, widthPixels};
    quad.transform = MakeTransform2D(line.from, std::atan2(along.y, along.x));
    quad.color = line.color;
    return quad;
}

}  // namespace engine
