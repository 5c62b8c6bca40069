#pragma once
// FramePlanner: RenderList -> FramePlan, without GL. Picks the drawing
// camera, culls meshes to its view and shadow casters to the sun's shadow
// box, sorts and instances meshes, picks the point lights, builds particle
// billboards, line ribbons and the 2D layers' quads (laying out text,
// filling the glyph atlas, keeping a texture per image drawn). Headless runs
// and tests use it as is.
#include <compare>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/ImageTextures.h"
#include "engine/render/RenderList.h"

namespace engine {

enum class ShadowMode {
    Auto,  // Map on graphics hardware, Blob on software rasterisers (llvmpipe, SwiftShader)
    Map,   // the sun's shadow map: every opaque caster on every surface
    Blob,  // soft dark discs on the ground under the list's blob shadows (characters, cars)
    Off,
};

struct ShadowSettings {
    ShadowMode mode = ShadowMode::Auto;  // the planner treats Auto as Map
    int mapSize = 1024;                  // texels square (512..4096)
    float distance = 50.0f;              // metres from the camera that receive shadows
    float casterReach = 120.0f;          // metres towards the sun in which casters are kept
};

/// What the planner needs besides the list; owned by the renderer.
struct PlannerResources {
    const Texture* white = nullptr;        // untextured meshes, lines, plain quads
    const Texture* particleDot = nullptr;  // particles without a texture
    GlyphAtlas* atlas = nullptr;
    std::shared_ptr<const Font> defaultFont;  // texts without a font; none: texts are skipped
};

class FramePlanner {
public:
    /// Rebuilds `plan` (its storage is reused). `laterLayers` are drawn over the list's
    /// own overlay, in order (the renderer's overlay lists: the UI, the minimap, …).
    void Plan(const RenderList& list, glm::ivec2 framebufferSize, const PlannerResources& resources,
              const ShadowSettings& shadows, FramePlan& plan,
              std::span<const DrawList2D* const> laterLayers = {});
    /// The textures of the images the 2D layers draw.
    const ImageTextures& imageTextures() const { return images_; }

private:
    /// A mesh's world box, worked out once a frame for the view and the shadow casters.
    struct Cullable {
        Bounds bounds;
        bool drawable = false;  // has a mesh with triangles
    };
    /// Opaque meshes draw grouped by state, so equal meshes become one instanced draw;
    /// the list's index keeps ties in the list's order.
    struct OpaqueKey {
        bool lit;
        bool doubleSided;
        const Texture* texture;
        const Mesh* mesh;
        uint32_t index;
        auto operator<=>(const OpaqueKey&) const = default;
    };
    struct BlendedKey {
        float depth;  // along the view, drawn far to near
        uint32_t index;
    };
    struct CasterKey {
        const Mesh* mesh;
        uint32_t index;
        auto operator<=>(const CasterKey&) const = default;
    };
    static constexpr uint32_t kNoInstance = ~0u;

    void PlanCamera(const RenderList& list, const RenderCamera& camera, FramePlan& plan);
    static void GatherCullables(const std::vector<MeshInstance>& meshes,
                                std::vector<Cullable>& cullables);
    /// Culls `meshes` to a camera's view and sorts them into opaque and blended batches;
    /// `instanceOf`, when given, receives the instance of each mesh drawn (kNoInstance
    /// for the others).
    void PlanMeshes(const std::vector<MeshInstance>& meshes, std::span<const Cullable> cullables,
                    const glm::mat4& view, const glm::mat4& viewProjection, glm::vec3 eye,
                    const PlannerResources& resources, FramePlan& plan,
                    std::vector<MeshBatch>& opaque, std::vector<MeshBatch>& transparent,
                    std::vector<uint32_t>* instanceOf = nullptr);
    void PlanShadow(const RenderList& list, const RenderCamera& camera,
                    const ShadowSettings& shadows, FramePlan& plan);
    void PlanBlobShadows(const RenderList& list, const PlannerResources& resources,
                         FramePlan& plan);
    void PlanLights(const RenderList& list, FramePlan& plan);
    void PlanEffects(const RenderList& list, const RenderCamera& camera,
                     const PlannerResources& resources, FramePlan& plan);
    void Plan2D(const DrawList2D& layer, const RenderList& list, const PlannerResources& resources,
                FramePlan& plan);
    /// A view camera's pass at this point of the 2D order; `visible` is the screen inside its clip.
    void PlanModelView(const ModelView2D& item, const Rect& visible, const RenderList& list,
                       const PlannerResources& resources, FramePlan& plan);
    void AddText(const Text2D& text, const PlannerResources& resources, const glm::ivec4* scissor,
                 FramePlan& plan);
    void AddQuad2D(const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color,
                   const Texture* texture, const glm::ivec4* scissor, FramePlan& plan);
    void AddVertices2D(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color,
                       const Texture* texture, const glm::ivec4* scissor, FramePlan& plan);
    void CountDrawCalls(FramePlan& plan) const;

    // Scratch lists kept between frames.
    std::vector<Cullable> worldCullables_;  // of the list's meshes
    std::vector<Cullable> viewCullables_;   // of a 3D view's stage
    std::vector<uint32_t> worldInstanceOf_;
    std::vector<OpaqueKey> opaqueKeys_;
    std::vector<BlendedKey> blendedKeys_;
    std::vector<CasterKey> casterKeys_;
    std::vector<uint32_t> order_;
    std::vector<float> depth_;
    std::vector<uint32_t> byDepth_;
    std::vector<uint32_t> particleOrder_;
    ImageTextures images_;
    size_t batchFloor_ = 0;  // 2D batches before this one are closed (a 3D view follows them)
};

}  // namespace engine
