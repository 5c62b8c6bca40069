#pragma once
// Lights and the surroundings of the world: one directional light (the sun),
// up to kMaxPointLights point lights, ambient light, sky and distance fog.
#include <glm/glm.hpp>

namespace engine {

/// Point lights shaded per frame; the ones nearest the camera win.
inline constexpr int kMaxPointLights = 8;

struct DirectionalLight {
    glm::vec3 direction{0.3f, -1.0f,
                        0.45f};           // world direction the light travels (normalised on use)
    glm::vec3 color{1.0f, 0.96f, 0.88f};  // 0..1
    float intensity = 1.0f;               // typically 0..2
    bool castShadows = true;
};

struct PointLight {
    glm::vec3 position{0.0f};  // world
    glm::vec3 color{1.0f};     // 0..1
    float intensity = 1.0f;    // at the centre; typically 1..8 for a muzzle flash
    float range = 10.0f;       // metres; no light beyond
};

struct Environment {
    glm::vec3 ambient{0.45f, 0.48f, 0.55f};     // added to every lit surface, 0..1
    glm::vec3 skyZenith{0.32f, 0.56f, 0.92f};   // sky straight up
    glm::vec3 skyHorizon{0.78f, 0.88f, 0.97f};  // sky at the horizon and below
    bool fog = true;
    glm::vec3 fogColor{0.78f, 0.88f, 0.97f};  // usually the horizon colour
    float fogStart = 60.0f;                   // metres from the camera, fog begins
    float fogEnd = 220.0f;                    // metres, fog is complete
};

}  // namespace engine
