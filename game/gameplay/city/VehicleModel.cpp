/*
 * Assembles vehicle parts as child objects: body pieces, spinning wheels and a spark emitter.
 * Meshes are matched by name against the parts of a loaded model, and each match becomes a
 * MeshRenderer on the child. A missing model or mesh still yields the child object, so callers can
 * go on positioning and attaching to it.
 */
#include "game/gameplay/city/VehicleModel.h"

#include "engine/core/Engine.h"
#include "engine/render/GltfModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/city/SWSWheelRotation.h"

namespace vehicle {

std::shared_ptr<engine::Model> LoadModel(engine::Engine& engine, const std::string& name) {
    const std::string path = "characters/" + name + ".glb";
    std::shared_ptr<engine::Model> model = engine.resources().Load<engine::Model>(path);
    if (!model) engine::Log::Warn("vehicle: no model " + path);
    return model;
}

engine::GameObject* AddPiece(engine::Engine& engine, engine::GameObject& vehicle,
                             const engine::Model* model, std::string_view piece) {
    engine::GameObject* child = engine.CreateGameObject(std::string(piece), &vehicle);
    if (!model) return child;
    for (const engine::ModelPart& part : model->parts) {
        // The loop carries on after a match, so a piece split into several parts of the same name
        // gets one renderer for each.
        if (part.mesh->name() != piece) continue;
        auto* renderer = child->AddComponent<engine::MeshRenderer>();
        renderer->mesh = part.mesh;
        renderer->material = part.material;
    }
    return child;
}

engine::GameObject* AddWheel(engine::Engine& engine, engine::GameObject& vehicle,
                             const std::string& name, glm::vec3 position, float scale) {
    static constexpr std::string_view kPieces[] = {"Tyre", "Hub"};
    const std::shared_ptr<engine::Model> model = LoadModel(engine, "Wheel");
    engine::GameObject* wheel = engine.CreateGameObject(name, &vehicle);
    wheel->transform().localPosition = position;
    wheel->transform().localScale = glm::vec3(scale);
    // Looping over the names first puts the tyre's renderers before the hub's, whatever order the
    // model stores them in. Parts with other names are left out.
    for (std::string_view piece : kPieces)
        if (model)
            for (const engine::ModelPart& part : model->parts)
                if (part.mesh->name() == piece) {
                    auto* renderer = wheel->AddComponent<engine::MeshRenderer>();
                    renderer->mesh = part.mesh;
                    renderer->material = part.material;
                }
    // Added outside the model check, so a wheel without a mesh still has its rotation component.
    wheel->AddComponent<SWSWheelRotation>();
    return wheel;
}

engine::GameObject* AddSparks(engine::Engine& engine, engine::GameObject& vehicle,
                              glm::vec3 position) {
    engine::GameObject* sparks = engine.CreateGameObject("Sparks", &vehicle);
    sparks->transform().localPosition = position;
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    // The emitter waits for an explicit play. With looping off, each play gives a single burst of
    // 24 particles at time 0.
    particles->playOnAwake = false;
    engine::ParticleSettings& s = particles->settings();
    s.looping = false;
    s.duration = 0.6f;
    s.startLifetime = {0.3f, 0.7f};
    s.startSpeed = {3.0f, 8.0f};
    s.startSize = {0.2f, 0.45f};
    s.startColor = {1.0f, 0.7f, 0.2f, 1.0f};
    s.bursts = {{0.0f, 24}};
    s.shape = engine::EmitShape::Sphere;
    s.shapeRadius = 0.6f;
    // A particle that starts at size 0.4 ends its life at 0.04, while its alpha fades from 1 to 0.
    s.sizeOverLife = engine::FloatCurve::Linear(1.0f, 0.1f);
    s.colorOverLife = engine::ColorGradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0});
    return sparks;
}

}  // namespace vehicle
