#pragma once
// BuilderParts: the small pieces the hero, street-enemy and brute builders share —
// colours, child objects, strike boxes, fading particle puffs, point lights and
// the joint rig dressed with a character model's meshes.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Particles.h"

namespace engine {
class Engine;
class Light;
class ParticleSystem;
}  // namespace engine

namespace builder {

/// A colour from 0..255 channels and an opacity.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f);

/// A child of `parent` at `position`: a world object under a world object, else a template part.
engine::GameObject* Child(engine::Engine& engine, engine::GameObject* parent, const char* name,
                          glm::vec3 position);

/// A strike box: a switched-off trigger box with `tag` on `layer`, opened by the strike clips.
engine::GameObject* HitBox(engine::Engine& engine, engine::GameObject* owner, const char* name,
                           std::string_view tag, glm::vec3 position, glm::vec3 size, int layer = 0);

/// How a kind of puff moves and fades; its colour, size and speed come with each use.
struct PuffStyle {
    glm::vec2 lifetime;  // seconds, shortest and longest
    float slowest;       // the slowest start speed, as a share of the fastest
    float smallest;      // the smallest start size, as a share of the largest
    float shapeRadius;   // metres of the emitting sphere
    float endSize;       // the size at the end of a particle's life, as a share of its start
    float shotDuration;  // seconds of a puff that does not loop (a looping one cycles in 1 s)
    engine::BlendMode blend = engine::BlendMode::Additive;
};

/// Particles from a sphere that shrink and fade out: `burst` at once (none for 0) and
/// `rate` a second, once or looping.
engine::ParticleSystem* Puff(engine::GameObject& object, const PuffStyle& style, glm::vec4 color,
                             float size, float speed, int burst, bool looping, float rate);

/// A point light on `object`.
engine::Light* Glow(engine::GameObject& object, glm::vec4 color, float intensity, float range);

/// The joint rig ("characters/HeroRig.json") under `parent`, each joint carrying the
/// meshes of `modelPath` named as it; the root joint sits `skinWidth` lower (a
/// capsule mover floats by its skin width; 0 for a rigid body).
void BuildRigBody(engine::Engine& engine, engine::GameObject* parent, const std::string& modelPath,
                  float skinWidth);

}  // namespace builder
