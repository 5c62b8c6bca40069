#pragma once
// FramePlan: a frame as the render device consumes it, built from a
// RenderList by the frame planner. Everything is culled, sorted and batched
// already; the device issues exactly one draw call per batch, plus one for
// the sky, so `stats.drawCalls` is known before any GL runs. 3D views inside
// the UI (ModelViewPlan) are drawn between the 2D batches.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/Texture.h"

namespace engine {

/// Per-instance data of a mesh batch, laid out as the device's instance buffer.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 normalMatrix[3];  // columns of inverse-transpose(model), w unused
    glm::vec4 color{1.0f};
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // tiling xy, offset zw
    glm::vec4 emission{0.0f};                       // rgb, w unused
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;  // never null (white when untextured)
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool doubleSided = false;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

/// Corner of a world-space quad (particle billboard or line segment).
struct EffectVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// Consecutive quads of effectVertices (4 vertices each) drawn with one texture.
struct EffectBatch {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Additive;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

struct Vertex2D {
    glm::vec2 position{0.0f};  // framebuffer pixels, origin top-left
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct Batch2D {
    const Texture* texture = nullptr;  // Alpha8 pages are glyphs
    bool clipped = false;
    glm::ivec4 scissor{0};  // x, y (from the top), width, height in pixels, when clipped
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

struct ShadowPlan {
    bool enabled = false;
    int mapSize = 1024;  // texels square
    glm::mat4 lightViewProjection{1.0f};
    float texelWorldSize = 0.1f;     // metres per shadow texel
    std::vector<MeshBatch> casters;  // reuse the frame's instances
};

/// A view camera's pass inside the 2D layer (see ModelView2D): drawn after the
/// first `after2D` 2D batches, into `viewport` cut to `scissor`, with the depth
/// cleared there first. Its batches index the frame's instances.
struct ModelViewPlan {
    std::string name;
    uint32_t after2D = 0;
    glm::ivec4 viewport{0};  // x, y (from the top), width, height in pixels: the element
    glm::ivec4 scissor{0};   // the part of the viewport on screen and inside the item's clip
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 ambient{0.0f};
    bool hasSun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
    glm::vec3 sunColor{0.0f};                   // colour * intensity
    std::vector<PointLight> pointLights;        // at most kMaxPointLights
    std::vector<MeshBatch> opaque;              // sorted by state
    std::vector<MeshBatch> transparent;         // back to front
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadowCasters = 0;
    int particles = 0;
    int lineSegments = 0;
    int blobShadows = 0;
    int quads2D = 0;        // glyph quads and triangles (one each) included
    int glyphsMissing = 0;  // glyphs the atlas had no room for
};

struct FramePlan {
    glm::ivec2 framebufferSize{0};
    bool drawWorld = false;  // false: no enabled camera, the world area is cleared black
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseViewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    Environment environment;
    bool hasSun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
    glm::vec3 sunColor{0.0f};                   // colour * intensity
    std::vector<PointLight> pointLights;        // at most kMaxPointLights
    ShadowPlan shadow;

    std::vector<InstanceData> instances;
    std::vector<MeshBatch> opaque;       // sorted by state
    std::vector<MeshBatch> transparent;  // back to front
    std::vector<EffectVertex> effectVertices;
    std::vector<EffectBatch> effects;  // blob shadows first, then back to front
    std::vector<Vertex2D> vertices2D;
    std::vector<Batch2D> batches2D;  // submission order
    std::vector<ModelViewPlan> views;  // by their place among the 2D batches

    FrameStats stats;
};

}  // namespace engine
