/*
 * Assembles the scene pieces that characters are put together from. Child picks between a live
 * object and a template part by looking at its parent, and HitBox and BuildRigBody create their
 * objects through it, so the same calls serve a fighter standing in the world and a template still
 * being put together. Puff and Glow instead add a component to an object the caller already has,
 * and return it for further tuning.
 */
#include "game/gameplay/hero/BuilderParts.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace builder {

namespace {
constexpr const char* kRig = "characters/HeroRig.json";
}  // namespace

glm::vec4 Rgb(int r, int g, int b, float a) {
    // Dividing by a float keeps the fraction: 120 becomes about 0.47, where integer division would
    // give 0. Nothing is clamped.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

engine::GameObject* Child(engine::Engine& engine, engine::GameObject* parent, const char* name,
                          glm::vec3 position) {
    // The parent is dereferenced at once, so it must not be null.
    engine::GameObject* object = parent->inWorld() ? engine.CreateGameObject(name, parent)
                                                   : engine.CreateTemplate(name, parent);
    object->transform().localPosition = position;
    return object;
}

engine::GameObject* HitBox(engine::Engine& engine, engine::GameObject* owner, const char* name,
                           std::string_view tag, glm::vec3 position, glm::vec3 size, int layer) {
    engine::GameObject* box = Child(engine, owner, name, position);
    box->SetTag(std::string(tag));
    box->layer = layer;
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->isTrigger = true;
    collider->size = size;
    collider->SetEnabled(false);  // opened by the strike clips
    return box;
}

engine::ParticleSystem* Puff(engine::GameObject& object, const PuffStyle& style, glm::vec4 color,
                             float size, float speed, int burst, bool looping, float rate) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = particles->settings();
    s.looping = looping;
    s.duration = looping ? 1.0f : style.shotDuration;
    s.startLifetime = {style.lifetime.x, style.lifetime.y};
    s.startSpeed = {speed * style.slowest, speed};
    s.startSize = {size * style.smallest, size};
    s.startColor = color;
    s.emissionRate = rate;
    // A burst of 0 leaves the component's own burst list as it was.
    if (burst > 0) s.bursts = {{0.0f, burst}};
    s.shape = engine::EmitShape::Sphere;
    s.shapeRadius = style.shapeRadius;
    s.sizeOverLife = engine::FloatCurve::Linear(1.0f, style.endSize);
    s.colorOverLife = engine::ColorGradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0});
    s.blend = style.blend;
    return particles;
}

engine::Light* Glow(engine::GameObject& object, glm::vec4 color, float intensity, float range) {
    auto* light = object.AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = color;
    light->intensity = intensity;
    light->range = range;
    return light;
}

void BuildRigBody(engine::Engine& engine, engine::GameObject* parent, const std::string& modelPath,
                  float skinWidth) {
    const auto text = engine.resources().ReadContentFile(kRig);
    if (!text) {
        engine::Log::Warn(std::string("characters: no rig ") + kRig);
        return;
    }
    // With exceptions switched off, broken text yields a discarded value, which is not an object
    // and so ends in the error branch below.
    const nlohmann::json rig = nlohmann::json::parse(*text, nullptr, false);
    if (!rig.is_object() || !rig.contains("joints") || !rig["joints"].is_array()) {
        engine::Log::Error(std::string("characters: unreadable rig ") + kRig);
        return;
    }
    const std::shared_ptr<engine::Model> model = engine.resources().Load<engine::Model>(modelPath);
    std::map<std::string, engine::GameObject*> joints;  // listed parents first
    for (const nlohmann::json& joint : rig["joints"]) {
        const std::string name = joint.value("name", "");
        const std::string parentName = joint.value("parent", "");
        const auto position = joint.value("position", std::vector<float>{0, 0, 0});
        // A skipped joint never enters the map, so joints naming it as their parent are then
        // treated as roots.
        if (name.empty() || position.size() != 3) continue;
        const auto found = joints.find(parentName);
        // Any joint whose parent is not in the map yet counts as a root: it hangs from `parent`
        // and is lowered. The others get no lift because they already hang from a lowered joint;
        // lowering each one would add up along the chain.
        const bool root = found == joints.end();
        // The capsule floats by its skin width: the body's root joins it there.
        const float lift = root ? -skinWidth : 0.0f;
        engine::GameObject* node = Child(engine, root ? parent : found->second, name.c_str(),
                                         {position[0], position[1] + lift, position[2]});
        // A repeated name replaces the earlier entry, so later children attach to the newest node.
        joints[name] = node;
        // Without a model the joints are still built, only bare.
        if (!model) continue;
        for (const engine::ModelPart& part : model->parts) {
            if (part.mesh->name() != name) continue;
            // Several parts may share a joint's name; each gets its own renderer on that node.
            auto* renderer = node->AddComponent<engine::MeshRenderer>();
            renderer->mesh = part.mesh;
            renderer->material = part.material;
        }
    }
}

}  // namespace builder
