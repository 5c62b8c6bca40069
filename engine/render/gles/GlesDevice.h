#pragma once
// OpenGL ES 3.0 render device (desktop Mesa through GLFW's context, WebGL2
// through Emscripten). Internal to engine/render; create it with
// CreateGlesDevice().
//
// Implements: instanced lit meshes (sun, ambient, 8 point lights, linear fog),
// one shadow map for the sun (depth texture, one hardware-filtered 2x2 PCF lookup),
// sky gradient, alpha and additive meshes, particle and line quads, the 2D
// layer with scissor clips and Alpha8 glyph pages, 3D views between the 2D
// batches (viewport and scissor on the element, depth cleared there), framebuffer
// read-back.
// Lacks: MSAA, gamma-correct blending, context-loss recovery (WebGL).
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderDevice.h"
#include "engine/render/gles/GlesShaders.h"

namespace engine::gles {

class GlesDevice final : public RenderDevice {
public:
    GlesDevice() = default;
    ~GlesDevice() override;
    GlesDevice(const GlesDevice&) = delete;
    GlesDevice& operator=(const GlesDevice&) = delete;

    /// Builds the programs and buffers; false with `error` when the context cannot.
    bool Initialize(std::string& error);

    std::string_view name() const override { return "OpenGL ES 3"; }
    bool softwareRasterizer() const override { return softwareRasterizer_; }
    void Draw(const FramePlan& plan) override;
    ImageResult ReadPixels(glm::ivec2 size) override;

private:
    struct WorldProgram {
        GLuint id = 0;
        GLint viewProjection = -1, shadowMatrix = -1, shadowNormalOffset = -1, texture = -1,
              cameraPosition = -1, ambient = -1, sunDirection = -1, sunColor = -1, pointCount = -1,
              pointPosition = -1, pointColor = -1, fogColor = -1, fog = -1, shadowMap = -1,
              shadowFade = -1;
    };
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        uint64_t revision = 0;
    };

    /// What the lit world shaders need of one camera's pass (the world's or a view's).
    struct SceneUniforms {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 ambient{0.0f};
        glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
        glm::vec3 sunColor{0.0f};  // zero without a sun
        const std::vector<PointLight>* pointLights = nullptr;
        bool fog = false;
        glm::vec3 fogColor{0.0f};
        float fogStart = 0.0f, fogEnd = 0.0f;
        const ShadowPlan* shadow = nullptr;  // null or disabled: unshadowed
    };
    static SceneUniforms WorldScene(const FramePlan& plan);
    static SceneUniforms ViewScene(const ModelViewPlan& view);

    bool BuildPrograms(std::string& error);
    const GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture& texture);
    void Upload(GpuTexture& gpu, const Texture& texture);
    void CollectGarbage();
    void UploadStream(GLuint buffer, const void* data, size_t bytes, size_t& capacity);
    void EnsureQuadIndices(size_t quads);

    void DrawShadowMap(const FramePlan& plan);
    void DrawMeshBatches(const SceneUniforms& scene, const std::vector<MeshBatch>& batches);
    void DrawModelView(const FramePlan& plan, const ModelViewPlan& view);
    void DrawSky(const FramePlan& plan);
    void DrawEffects(const FramePlan& plan);
    void Draw2D(const FramePlan& plan);
    void Begin2D(const FramePlan& plan);
    void BindInstances(const MeshBatch& batch);
    void SetBlend(BlendMode blend);
    void SetWorldUniforms(const WorldProgram& program, const SceneUniforms& scene);

    WorldProgram world_[3];  // by WorldVariant
    GLuint shadowProgram_ = 0;
    GLint shadowLightViewProjection_ = -1;
    GLuint skyProgram_ = 0;
    GLint skyInverseViewProjection_ = -1, skyCameraPosition_ = -1, skyZenith_ = -1,
          skyHorizon_ = -1;
    GLuint effectProgram_ = 0;
    GLint effectViewProjection_ = -1, effectTexture_ = -1, effectCameraPosition_ = -1,
          effectFog_ = -1;
    GLuint overlayProgram_ = 0;
    GLint overlayScreenSize_ = -1, overlayTexture_ = -1, overlayAlphaTexture_ = -1;

    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint effectVao_ = 0, effectBuffer_ = 0;
    size_t effectCapacity_ = 0;
    GLuint overlayVao_ = 0, overlayBuffer_ = 0;
    size_t overlayCapacity_ = 0;
    GLuint quadIndices_ = 0;
    size_t quadIndexCapacity_ = 0;  // quads

    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    int shadowSize_ = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    uint64_t frame_ = 0;
    bool softwareRasterizer_ = false;
    GLint target_ = 0;  // framebuffer bound when Draw was called
};

}  // namespace engine::gles
