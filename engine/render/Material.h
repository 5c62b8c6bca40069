#pragma once
// Material: how a mesh surface looks. Colours are display colours (0..1, no
// gamma conversion), as authored.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode {
    Opaque,    // written to depth, drawn first
    Alpha,     // colour.a blends; drawn back to front after the opaque world
    Additive,  // adds light (glows, flashes); drawn back to front
};

struct Material {
    glm::vec4 color{1.0f};             // multiplies the texture; alpha used by Alpha blending
    std::shared_ptr<Texture> texture;  // null: plain colour
    glm::vec2 tiling{1.0f};            // texture repeats per 0..1 of mesh uv
    glm::vec2 offset{0.0f};            // texture shift, in texture widths
    glm::vec3 emission{0.0f};          // added after lighting (lit windows, glowing discs)
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;           // false: colour shown as is (still fogged)
    bool doubleSided = false;  // true: back faces drawn too
    bool castShadows = true;   // opaque surfaces only

    bool operator==(const Material&) const = default;
};

}  // namespace engine
