#pragma once
// DebugDraw: the developer's view of what the game cannot see — the outline
// of every collider (physics::PhysicsWorld::DebugLines, coloured by kind) and
// the path of every navigation agent that has one — drawn over the world
// through the drawing camera while it is enabled (the app binds a key to
// Toggle). It is an engine service: InstallDebugDraw(engine), then
// engine.Service<DebugDraw>(). Off, it costs nothing; on, it fills the
// renderer's 2D layer each frame (after the passes added before it).
#include <glm/glm.hpp>
#include <vector>

#include "engine/effects/ScreenLines.h"
#include "engine/physics/World.h"

namespace engine {

class Engine;

class DebugDraw {
public:
    explicit DebugDraw(Engine& engine);
    ~DebugDraw();
    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    /// Pixels; typical 1.5..3.
    float lineWidth = 2.0f;
    /// Navigation paths (RGBA 0..1).
    glm::vec4 pathColor{1.0f, 0.3f, 0.9f, 1.0f};

    /// Shows or hides the view (with a Renderer installed; without one it only collects).
    void SetEnabled(bool enabled);
    void Toggle() { SetEnabled(!enabled_); }
    bool enabled() const { return enabled_; }

    /// What the view shows now, in world space: collider outlines, then paths
    /// (from each agent's position through its path corners).
    std::vector<WorldLine> Collect() const;
    /// Submits Collect() as seen by `camera` on a screen of `screenSize` pixels.
    void Draw(DrawList2D& layer, const RenderCamera& camera, glm::vec2 screenSize) const;

    /// The colour of a collider of `kind`: static grey, bodies green, kinematic
    /// bodies cyan, triggers yellow, character movers blue, disabled dark red.
    static glm::vec4 ColorOf(physics::DebugKind kind);

private:
    void DrawThroughWorldCamera(DrawList2D& layer) const;

    Engine& engine_;
    bool enabled_ = false;
    int overlayPass_ = 0;  // 0: none
};

/// Provides a DebugDraw service on `engine` (disabled) and returns it.
DebugDraw& InstallDebugDraw(Engine& engine);

}  // namespace engine
