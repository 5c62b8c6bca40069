/*
 * Edits a line's points, converts them to world space on request and hands them to a field visitor
 * as one flat list of floats. Enabling and disabling the component enlists and delists it with the
 * render system, if that service exists.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, since a negative count would turn into a huge size_t; it empties
    // the line instead.
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    const glm::mat4 toWorld = transform().LocalToWorld();
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    // The fourth coordinate of 1 makes the object's translation apply to the point.
    for (const glm::vec3& point : positions) world.emplace_back(toWorld * glm::vec4(point, 1.0f));
    return world;
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    // Points as x, y, z triples.
    std::vector<float> flat;
    for (const glm::vec3& point : positions) flat.insert(flat.end(), {point.x, point.y, point.z});
    v.Field("positions", flat);
    positions.clear();
    // Rebuilds the points from whatever the visitor left in the list; seven floats give two points
    // and the seventh is dropped.
    for (size_t i = 0; i + 2 < flat.size(); i += 3)
        positions.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
}

void LineRenderer::OnEnable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Enlist(*this);
}

void LineRenderer::OnDisable() {
    if (auto* system = engine().Service<RenderSystem>()) system->Delist(*this);
}

}  // namespace engine
