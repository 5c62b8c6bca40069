/*
 * Gathers what the enlisted components show into one RenderList each frame and hands it to the
 * Renderer; it also sets up the render services and resource loaders. Components are held as plain
 * pointers from Enlist until Delist. Cameras are gathered before lights and meshes, because view
 * cameras mark what stands on their stages in a shared sorted list, and the world's lights and
 * meshes leave out whatever is marked. The mesh list carries over between frames and is
 * overwritten in place. InstallRenderer registers the loaders before it loads the default font,
 * then enlists components that are already active.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <span>

#include "engine/render/BlobShadowCaster.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace engine {

namespace {

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Only a dot after the last slash counts: "ui/icon.png" has an extension, while "models.v2/car"
// has none, since its dot at 6 lies before the slash at 9.
bool HasExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// The file of a resource path, trying the usual extensions when it has none.
std::optional<std::string> ReadWithExtensions(Resources& resources, const std::string& path,
                                              std::initializer_list<const char*> extensions) {
    // A path with an extension is read exactly as given. Otherwise the first file found wins, so
    // the order of `extensions` is the order of preference.
    if (HasExtension(path)) return resources.ReadContentFile(path);
    for (const char* extension : extensions) {
        if (auto bytes = resources.ReadContentFile(path + extension)) return bytes;
    }
    return std::nullopt;
}

// Each loader reads the file, decodes it and returns nullptr when either step fails. An error is
// logged here for bytes that do not decode, not for a file that was not found.
void RegisterLoaders(Resources& resources) {
    resources.RegisterLoader<Texture>(
        [](Resources& r, const std::string& path) -> std::shared_ptr<Texture> {
            const auto bytes = ReadWithExtensions(r, path, {".png", ".jpg", ".jpeg"});
            if (!bytes) return nullptr;
            TextureResult result = Texture::FromEncoded(BytesOf(*bytes));
            if (!result.ok()) {
                Log::Error("texture " + path + ": " + result.error);
                return nullptr;
            }
            result.texture->name = path;
            return result.texture;
        });
    resources.RegisterLoader<Model>(
        [](Resources& r, const std::string& path) -> std::shared_ptr<Model> {
            const auto bytes = ReadWithExtensions(r, path, {".glb", ".gltf"});
            if (!bytes) return nullptr;
            // Keeps the slash so that names can be appended directly: "cars/taxi.glb" gives
            // "cars/", and a path without a slash gives an empty folder.
            const size_t slash = path.find_last_of('/');
            const std::string folder =
                slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
            // A glTF file may keep buffers and images in separate files named relative to itself;
            // this reads them from the model's folder. `r` is captured by reference, so the reader
            // must not outlive the resources.
            const ModelFileReader sideFile =
                [&r, folder](const std::string& name) -> std::optional<std::vector<uint8_t>> {
                auto file = r.ReadContentFile(folder + name);
                if (!file) return std::nullopt;
                return std::vector<uint8_t>(file->begin(), file->end());
            };
            ModelResult result = LoadGltfModel(BytesOf(*bytes), sideFile);
            if (!result.ok()) {
                Log::Error("model " + path + ": " + result.error);
                return nullptr;
            }
            if (!result.warning.empty()) Log::Warn("model " + path + ": " + result.warning);
            return result.model;
        });
    resources.RegisterLoader<Font>(
        [](Resources& r, const std::string& path) -> std::shared_ptr<Font> {
            const auto bytes = ReadWithExtensions(r, path, {".ttf", ".ttc"});
            if (!bytes) return nullptr;
            FontResult result = Font::FromBytes(std::vector<uint8_t>(bytes->begin(), bytes->end()));
            if (!result.ok()) {
                Log::Error("font " + path + ": " + result.error);
                return nullptr;
            }
            return result.font;
        });
}

// Prefetch distances in list entries. The renderer is asked for earlier because its transform is
// reached through it: at entry 0, GatherMeshes requests renderer 8 and the transform of renderer
// 4. They affect speed, not the result.
constexpr size_t kRendererAhead = 8;
constexpr size_t kTransformAhead = 4;

void PrefetchRenderer(const MeshRenderer& renderer) {
    __builtin_prefetch(&renderer.visible);
    __builtin_prefetch(&renderer.material);
}

void PrefetchTransform(const Transform& transform) {
    const auto* bytes = reinterpret_cast<const char*>(&transform);
    for (size_t at = 0; at < sizeof(Transform); at += 64) __builtin_prefetch(bytes + at);
}

// The brightest directional light of `lights` becomes the sun (casting shadows when
// `sunShadows` and the light asks for them); every other light is a point light.
std::optional<DirectionalLight> SplitLights(std::span<const Light* const> lights, bool sunShadows,
                                            std::vector<PointLight>& pointLights) {
    const Light* sun = nullptr;
    for (const Light* light : lights) {
        if (light->type == LightType::Directional) {
            // The comparison is strict, so the first of equally bright lights wins: intensities 1,
            // 3, 3 pick the second. A directional light that loses is dropped; it does not become
            // a point light.
            if (!sun || light->intensity > sun->intensity) sun = light;
            continue;
        }
        pointLights.push_back({light->transform().position(), glm::vec3(light->color),
                               light->intensity, light->range});
    }
    if (!sun) return std::nullopt;
    DirectionalLight directional;
    directional.direction = sun->transform().forward();
    directional.color = glm::vec3(sun->color);
    directional.intensity = sun->intensity;
    directional.castShadows = sunShadows && sun->shadows;
    return directional;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, std::shared_ptr<Renderer> renderer)
    : engine_(engine),
      renderer_(std::move(renderer)),
      groundProbe_([](glm::vec3 from) -> std::optional<float> {
          // A point exactly on the plane still finds ground; one below it gets none.
          if (from.y < 0.0f) return std::nullopt;
          return 0.0f;
      }) {}

// Builds a mesh on the first request and returns the same one afterwards, so renderers that use
// one name share it. The key is the name itself: "Box" and "Cube" have the same shape but are two
// separate meshes. An unknown name is not stored and gives nullptr each time.
std::shared_ptr<const Mesh> RenderSystem::FindPrimitive(const std::string& name) {
    if (auto found = primitives_.find(name); found != primitives_.end()) return found->second;
    std::shared_ptr<const Mesh> mesh;
    if (name == "Box" || name == "Cube") mesh = MakeBox();
    if (name == "Sphere") mesh = MakeSphere();
    if (name == "Capsule") mesh = MakeCapsule();
    if (name == "Cylinder") mesh = MakeCylinder();
    if (name == "Plane") mesh = MakePlane();
    if (name == "Quad") mesh = MakeQuad();
    if (!mesh) return nullptr;
    primitives_.emplace(name, mesh);
    return mesh;
}

Camera* RenderSystem::WorldCamera() const {
    Camera* best = nullptr;
    for (Camera* camera : cameras_) {
        if (!camera->IsActiveAndEnabled() || !camera->targetView.empty()) continue;
        // `>=` lets the later enlisted camera win a tie: of depths 0, 5, 5 the third is returned.
        if (!best || camera->depth >= best->depth) best = camera;
    }
    return best;
}

// The order matters: GatherCameras fills and sorts `staged_`, which GatherLights and GatherMeshes
// search through OnStage. Run earlier, they would test against the last frame's stages and could
// put a stage's content in the world.
void RenderSystem::RenderFrame() {
    // Moved out around Clear, which would otherwise destroy the entries that GatherMeshes reuses.
    std::vector<MeshInstance> meshes = std::move(list_.meshes);  // refilled in place
    list_.Clear();
    list_.meshes = std::move(meshes);
    list_.environment = environment;
    SimulateParticles();
    GatherCameras();
    GatherLights();
    GatherMeshes();
    GatherLines();
    if (renderer_->shadowMode() == ShadowMode::Blob) GatherBlobShadows();
    renderer_->Render(list_);
}

void RenderSystem::SimulateParticles() {
    ParticleBudget& budget = renderer_->particleBudget();
    int alive = 0;
    for (const ParticleSystem* system : particleSystems_)
        alive += static_cast<int>(system->particleCount());
    budget.BeginFrame(alive);
    const float delta = engine_.time().deltaTime;
    // The copy keeps the loop valid when Simulate leads to Delist, which erases from
    // `particleSystems_`. A system delisted by an earlier one is still run, so it must stay alive
    // until the loop and the draw are over.
    simulated_ = particleSystems_;  // a system may stop and leave the list while it runs
    for (ParticleSystem* system : simulated_) {
        system->Simulate(delta, budget);
        list_.particles.push_back({&system->emitter(), system->transform().LocalToWorld()});
    }
}

void RenderSystem::GatherCameras() {
    staged_.clear();
    for (const Camera* camera : cameras_) {
        if (camera->targetView.empty())
            list_.cameras.push_back(camera->ToRenderCamera());
        else
            GatherView(*camera);
    }
    // OnStage uses a binary search, which needs the finished list in order.
    std::sort(staged_.begin(), staged_.end());
}

// Fills one view from the objects under the camera's parent, found through the hierarchy and not
// the enlisted lists. The enabled lights and mesh renderers there are marked in `staged_`, which
// keeps them out of the world.
void RenderSystem::GatherView(const Camera& camera) {
    ModelViewScene& view = list_.views.emplace_back();
    view.name = camera.targetView;
    view.camera = camera.ToRenderCamera();
    view.ambient = environment.ambient;
    const GameObject* stage = camera.transform().parent();
    // A camera without a parent has no stage: its view stays in the list with a camera and ambient
    // light, but no meshes or other lights.
    if (!stage) return;
    stageLights_.clear();
    for (const Light* light : stage->GetComponentsInChildren<Light>()) {
        if (!light->enabled()) continue;
        staged_.push_back(light);
        stageLights_.push_back(light);
    }
    view.sun = SplitLights(stageLights_, false, view.pointLights);
    for (MeshRenderer* renderer : stage->GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        // Marked before the checks below, so a renderer counts as staged even when it is hidden or
        // has no mesh yet.
        staged_.push_back(renderer);
        if (!renderer->visible) continue;
        if (!renderer->mesh && !renderer->meshName.empty())
            renderer->mesh = FindPrimitive(renderer->meshName);
        if (!renderer->mesh) continue;
        view.meshes.push_back(
            {renderer->mesh, renderer->transform().LocalToWorld(), renderer->material});
    }
}

// The search compares addresses as `Component` pointers, the type `staged_` holds. The empty test
// skips it in frames without view stages.
bool RenderSystem::OnStage(const Component& component) const {
    return !staged_.empty() && std::binary_search(staged_.begin(), staged_.end(), &component);
}

void RenderSystem::GatherLights() {
    stageLights_.clear();
    for (const Light* light : lights_)
        if (!OnStage(*light)) stageLights_.push_back(light);
    list_.sun = SplitLights(stageLights_, true, list_.pointLights);
}

void RenderSystem::GatherMeshes() {
    // The list's entries stay from the last frame and are written over in place: most
    // renderers keep their mesh and material, so only their matrices change.
    std::vector<MeshInstance>& meshes = list_.meshes;
    // Entries written so far; skipped renderers take no slot, so it never exceeds `i`. With 5
    // entries from the last frame and 3 renderers to show now, entries 0 to 2 are rewritten and
    // the last 2 erased; with 7 to show, two are appended.
    size_t count = 0;
    const size_t total = meshRenderers_.size();
    for (size_t i = 0; i < total; ++i) {
        // The renderers and their transforms lie all over the heap: ask for them a few
        // renderers ahead, so the memory is on its way while the ones before are gathered.
        if (i + kRendererAhead < total) PrefetchRenderer(*meshRenderers_[i + kRendererAhead]);
        if (i + kTransformAhead < total)
            PrefetchTransform(meshRenderers_[i + kTransformAhead]->gameObject().transform());
        MeshRenderer* renderer = meshRenderers_[i];
        if (!renderer->visible || OnStage(*renderer)) continue;
        if (!renderer->mesh && !renderer->meshName.empty())
            renderer->mesh = FindPrimitive(renderer->meshName);
        if (!renderer->mesh) continue;
        // Loaded before the material is copied below, so the texture reaches the list in the same
        // frame. Clearing the name after a failure stops a new attempt every frame.
        if (!renderer->material.texture && !renderer->textureName.empty()) {
            renderer->material.texture = engine_.resources().Load<Texture>(renderer->textureName);
            if (!renderer->material.texture)
                renderer->textureName.clear();  // logged once by the loader
        }
        if (count == meshes.size()) {
            meshes.push_back(
                {renderer->mesh, renderer->transform().LocalToWorld(), renderer->material});
        } else {
            MeshInstance& entry = meshes[count];
            if (entry.mesh != renderer->mesh) entry.mesh = renderer->mesh;
            entry.localToWorld = renderer->transform().LocalToWorld();
            if (entry.material != renderer->material) entry.material = renderer->material;
        }
        ++count;
    }
    meshes.erase(meshes.begin() + static_cast<std::ptrdiff_t>(count), meshes.end());
}

void RenderSystem::GatherLines() {
    for (const LineRenderer* line : lines_) {
        if (line->positionCount() < 2) continue;
        LineStrip strip;
        strip.points = line->WorldPositions();
        strip.startWidth = line->startWidth;
        strip.endWidth = line->endWidth;
        strip.startColor = line->startColor;
        strip.endColor = line->endColor;
        strip.blend = line->blend;
        list_.lines.push_back(std::move(strip));
    }
}

void RenderSystem::GatherBlobShadows() {
    for (const BlobShadowCaster* caster : blobCasters_) {
        const glm::vec3 position = caster->transform().position();
        const std::optional<float> ground = groundProbe_ ? groundProbe_(position) : std::nullopt;
        if (!ground) continue;
        // Clamped for a probe that reports ground above the caster, which then counts as standing
        // on it.
        const float height = std::max(position.y - *ground, 0.0f);
        if (caster->fadeHeight <= 0.0f || height >= caster->fadeHeight) continue;
        // The test above keeps a zero `fadeHeight` out of this division. With `fadeHeight` 4 and
        // the caster 1 m up, fade is 0.75: the radius is scaled by 1.125 and the opacity by 0.75.
        // On the ground both factors are 1.
        const float fade = 1.0f - height / caster->fadeHeight;
        // Higher up the disc grows a little and pales.
        list_.blobShadows.push_back({glm::vec3(position.x, *ground, position.z),
                                     caster->radius * (1.5f - 0.5f * fade),
                                     caster->opacity * fade});
    }
}

RenderSystem& InstallRenderer(Engine& engine, std::unique_ptr<RenderDevice> device,
                              RendererSettings settings) {
    auto renderer = std::make_shared<Renderer>(std::move(device), settings);
    // Has to come before the font load below, which goes through the Font loader.
    RegisterLoaders(engine.resources());
    if (!settings.defaultFont.empty()) {
        if (auto font = engine.resources().Load<Font>(settings.defaultFont))
            renderer->SetDefaultFont(font);
        else
            Log::Warn("no default font at " + settings.defaultFont + "; texts are not drawn");
    }
    auto system = std::make_shared<RenderSystem>(engine, renderer);
    engine.Provide<Renderer>(renderer);
    engine.Provide<RenderSystem>(system);

    // Components enabled before the renderer existed.
    for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) system->Enlist(*camera);
    }
    for (Light* light : engine.FindObjectsOfType<Light>()) {
        if (light->IsActiveAndEnabled()) system->Enlist(*light);
    }
    for (MeshRenderer* mesh : engine.FindObjectsOfType<MeshRenderer>()) {
        if (mesh->IsActiveAndEnabled()) system->Enlist(*mesh);
    }
    for (ParticleSystem* particles : engine.FindObjectsOfType<ParticleSystem>()) {
        if (particles->IsActiveAndEnabled()) system->Enlist(*particles);
    }
    for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
        if (line->IsActiveAndEnabled()) system->Enlist(*line);
    }
    for (BlobShadowCaster* caster : engine.FindObjectsOfType<BlobShadowCaster>()) {
        if (caster->IsActiveAndEnabled()) system->Enlist(*caster);
    }

    // The callback holds only a weak reference, so it does not prolong the system's life and does
    // nothing once the system is gone.
    const std::weak_ptr<RenderSystem> weak = system;
    engine.AddSystem(FramePhase::Render, system_order::kWorld, [weak] {
        if (auto alive = weak.lock()) alive->RenderFrame();
    });
    return *system;
}

}  // namespace engine
