#pragma once
// RenderList: everything one frame shows, as plain data. The component layer
// (or a test) fills it each frame; the frame planner culls, sorts and batches
// it without GL; a render device draws the plan.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw2d/DrawList2D.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderCamera.h"

namespace engine {

struct MeshInstance {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 localToWorld{1.0f};
    Material material;
};

/// A ribbon through two or more points that always faces the camera.
struct LineStrip {
    std::vector<glm::vec3> points;  // world
    float startWidth = 0.1f;        // metres at the first point
    float endWidth = 0.1f;          // metres at the last point
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    BlendMode blend = BlendMode::Alpha;
};

/// A soft dark disc on the ground under a character or car, drawn when the
/// shadow mode is Blob (instead of the shadow map).
struct BlobShadow {
    glm::vec3 ground{0.0f};  // world point on the ground below the caster
    float radius = 0.6f;     // metres
    float opacity = 0.5f;    // darkness at the centre, 0..1
};

/// An emitter to draw; it must outlive the frame's Render call.
struct ParticleDraw {
    const ParticleEmitter* emitter = nullptr;
    glm::mat4 emitterToWorld{1.0f};
};

/// What a view camera (a Camera with `targetView` set) shows inside the UI: its
/// stage, the meshes and lights under the camera's parent object. It is drawn
/// into every ModelView2D item of that name, at the item's place in the 2D order;
/// the stage is left out of the world.
struct ModelViewScene {
    std::string name;  // the ModelView elements' view name
    RenderCamera camera;
    std::optional<DirectionalLight> sun;  // the stage's brightest directional light
    std::vector<PointLight> pointLights;
    glm::vec3 ambient{0.45f, 0.48f, 0.55f};  // usually the world's
    std::vector<MeshInstance> meshes;
};

struct RenderList {
    std::vector<RenderCamera> cameras;  // world cameras
    std::vector<ModelViewScene> views;
    std::optional<DirectionalLight> sun;
    std::vector<PointLight> pointLights;
    Environment environment;
    std::vector<MeshInstance> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<LineStrip> lines;
    std::vector<BlobShadow> blobShadows;
    DrawList2D overlay;  // drawn over the world in submission order

    /// Empties every list, keeping their storage for the next frame.
    void Clear() {
        cameras.clear();
        views.clear();
        sun.reset();
        pointLights.clear();
        meshes.clear();
        particles.clear();
        lines.clear();
        blobShadows.clear();
        overlay.Clear();
    }
};

}  // namespace engine
