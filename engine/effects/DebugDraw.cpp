/*
 * Gathers collider outlines and agent paths as world-space lines and draws them as screen quads.
 * SetEnabled adds or removes an overlay pass on the renderer; that pass calls
 * DrawThroughWorldCamera, which finds the camera and hands over to Draw. Collect reads the current
 * state on each call, so nothing is cached between frames.
 */
#include "engine/effects/DebugDraw.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DebugDraw::DebugDraw(Engine& engine) : engine_(engine) {}

// The overlay pass captures this, so it has to be removed before the object goes away.
DebugDraw::~DebugDraw() {
    SetEnabled(false);
}

void DebugDraw::SetEnabled(bool enabled) {
    enabled_ = enabled;
    auto* renderer = engine_.Service<Renderer>();
    // A nonzero overlayPass_ means a pass is registered, so enabling twice does not draw
    // everything twice. Without a renderer only the flag changes, and a later SetEnabled(true) can
    // still add the pass.
    if (enabled && overlayPass_ == 0 && renderer) {
        overlayPass_ =
            renderer->AddOverlayPass([this](DrawList2D& layer) { DrawThroughWorldCamera(layer); });
    } else if (!enabled && overlayPass_ != 0) {
        // The renderer may already be gone when the engine shuts down.
        if (renderer) renderer->RemoveOverlayPass(overlayPass_);
        overlayPass_ = 0;
    }
}

std::vector<WorldLine> DebugDraw::Collect() const {
    std::vector<WorldLine> lines;
    if (const auto* physics = engine_.Service<PhysicsWorld>())
        for (const physics::DebugLine& line : physics->DebugLines())
            lines.push_back({line.from, line.to, ColorOf(line.kind)});
    for (const NavMeshAgent* agent : engine_.FindObjectsOfType<NavMeshAgent>()) {
        if (!agent->IsActiveAndEnabled() || !agent->hasPath()) continue;
        glm::vec3 from = agent->transform().position();
        for (const glm::vec3& corner : agent->pathCorners()) {
            // A corner equal to the previous point, such as a first corner at the agent's own
            // position, would give a line of zero length.
            if (corner != from) lines.push_back({from, corner, pathColor});
            from = corner;
        }
    }
    return lines;
}

void DebugDraw::Draw(DrawList2D& layer, const RenderCamera& camera, glm::vec2 screenSize) const {
    // Lines for which ProjectLine gives no screen segment are left out.
    for (const WorldLine& line : Collect())
        if (const auto onScreen = ProjectLine(camera, screenSize, line))
            layer.Add(LineQuad(*onScreen, lineWidth));
}

void DebugDraw::DrawThroughWorldCamera(DrawList2D& layer) const {
    const auto* system = engine_.Service<RenderSystem>();
    const Camera* camera = system ? system->WorldCamera() : nullptr;
    if (!camera) return;
    Draw(layer, camera->ToRenderCamera(),
         glm::vec2(engine_.Service<Renderer>()->framebufferSize()));
}

glm::vec4 DebugDraw::ColorOf(physics::DebugKind kind) {
    switch (kind) {
        case physics::DebugKind::Static:
            return {0.75f, 0.75f, 0.75f, 1.0f};
        case physics::DebugKind::Body:
            return {0.2f, 0.9f, 0.3f, 1.0f};
        case physics::DebugKind::Kinematic:
            return {0.2f, 0.85f, 0.95f, 1.0f};
        case physics::DebugKind::Trigger:
            return {1.0f, 0.85f, 0.1f, 1.0f};
        case physics::DebugKind::Mover:
            return {0.3f, 0.45f, 1.0f, 1.0f};
        case physics::DebugKind::Disabled:
            // Disabled shares the dark red below with any value the switch does not list, so every
            // path returns a colour.
            break;
    }
    return {0.5f, 0.1f, 0.1f, 1.0f};
}

DebugDraw& InstallDebugDraw(Engine& engine) {
    auto debugDraw = std::make_shared<DebugDraw>(engine);
    // The reference is taken before the move, which leaves debugDraw empty.
    DebugDraw& installed = *debugDraw;
    engine.Provide<DebugDraw>(std::move(debugDraw));
    return installed;
}

}  // namespace engine
