#pragma once
// RenderSystem: the render service of the engine. Each frame (FramePhase::
// Render) it advances the particle systems in scaled time, gathers the
// active cameras, lights, mesh renderers, particle systems and line renderers
// into a RenderList and draws it through the Renderer, UI layer last.
//
// InstallRenderer provides both services, registers the Texture, Model and
// Font loaders and loads the default font the settings name.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

class BlobShadowCaster;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

/// Path of the font every text uses unless it names another, under the content root.

class RenderSystem : public std::enable_shared_from_this<RenderSystem> {
public:
    RenderSystem(Engine& engine, std::shared_ptr<Renderer> renderer);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Sky, ambient light and fog of the world.
    Environment environment;

    Renderer& renderer() { return *renderer_; }
    /// Gathers and draws one frame (run by the Render phase).
    void RenderFrame();
    /// The list drawn by the last frame.
    const RenderList& lastList() const { return list_; }
    /// The camera that draws the world now, or nullptr (view cameras never do).
    Camera* WorldCamera() const;

    /// The height of the ground below a world point, or nothing when there is none.
    using GroundProbe = std::function<std::optional<float>(glm::vec3 from)>;
    /// Where blob shadows land; by default the plane y = 0 (the streets), for points above it.
    /// The game may install a physics ray cast.
    void SetGroundProbe(GroundProbe probe) { groundProbe_ = std::move(probe); }

    /// The shared mesh of a primitive by name ("Box", "Sphere", "Capsule",
    /// "Cylinder", "Plane", "Quad"), or nullptr.
    std::shared_ptr<const Mesh> FindPrimitive(const std::string& name);

    // Components enlist while active and enabled (called from their OnEnable/OnDisable).
    void Enlist(Camera& camera) { cameras_.push_back(&camera); }
    void Delist(Camera& camera) { std::erase(cameras_, &camera); }
    void Enlist(Light& light) { lights_.push_back(&light); }
    void Delist(Light& light) { std::erase(lights_, &light); }
    void Enlist(MeshRenderer& renderer) { meshRenderers_.push_back(&renderer); }
    void Delist(MeshRenderer& renderer) { std::erase(meshRenderers_, &renderer); }
    void Enlist(ParticleSystem& system) { particleSystems_.push_back(&system); }
    void Delist(ParticleSystem& system) { std::erase(particleSystems_, &system); }
    void Enlist(LineRenderer& line) { lines_.push_back(&line); }
    void Delist(LineRenderer& line) { std::erase(lines_, &line); }
    void Enlist(BlobShadowCaster& caster) { blobCasters_.push_back(&caster); }
    void Delist(BlobShadowCaster& caster) { std::erase(blobCasters_, &caster); }

private:
    void GatherCameras();
    void GatherView(const Camera& camera);
    bool OnStage(const Component& component) const;
    void GatherLights();
    void GatherMeshes();
    void SimulateParticles();
    void GatherLines();
    void GatherBlobShadows();

    Engine& engine_;
    std::shared_ptr<Renderer> renderer_;
    RenderList list_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<LineRenderer*> lines_;
    std::vector<BlobShadowCaster*> blobCasters_;
    std::vector<const Component*> staged_;  // this frame's view stages' members, sorted
    std::vector<const Light*> stageLights_;  // scratch: the lights one camera sees
    std::vector<ParticleSystem*> simulated_;  // scratch: the systems advanced this frame
    GroundProbe groundProbe_;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> primitives_;
};

/// Provides the Renderer and RenderSystem services on `engine` with `device`
/// (CreateNullDevice() for headless runs) and adds the Render-phase system.
RenderSystem& InstallRenderer(Engine& engine, std::unique_ptr<RenderDevice> device,
                              RendererSettings settings = {});

}  // namespace engine
