/*
 * Draws a FramePlan with OpenGL ES 3. Initialize() compiles the programs and sets up the vertex
 * layouts once. Each Draw() then uploads the instance, effect and 2D vertices before it renders
 * the shadow map, opaque meshes, sky, transparent meshes, effects and finally the 2D layer with
 * its model views. The passes share GL's global state, so their order matters and several put back
 * what they changed. A GL context must be current for these calls, the destructor included.
 */
#include "engine/render/gles/GlesDevice.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

RenderDeviceResult CreateGlesDevice() {
    auto device = std::make_unique<gles::GlesDevice>();
    std::string error;
    if (!device->Initialize(error)) return {nullptr, "OpenGL ES 3 device: " + error};
    return {std::move(device), {}};
}

namespace gles {

namespace {
constexpr GLuint kTextureUnit = 0;
constexpr GLuint kShadowUnit = 1;

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte offset
// into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

// GL ignores the name 0 in these delete calls, so handles still at 0 need no check. That matters
// when Initialize() stopped early.
GlesDevice::~GlesDevice() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
    for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
    for (const WorldProgram& program : world_) glDeleteProgram(program.id);
    for (GLuint program : {shadowProgram_, skyProgram_, effectProgram_, overlayProgram_})
        glDeleteProgram(program);
    for (GLuint buffer : {instanceBuffer_, effectBuffer_, overlayBuffer_, quadIndices_})
        glDeleteBuffers(1, &buffer);
    for (GLuint vao : {emptyVao_, effectVao_, overlayVao_}) glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
}

bool GlesDevice::Initialize(std::string& error) {
    // Empties GL's queue of old errors, so the check at the end reports only what happened during
    // this setup.
    while (glGetError() != GL_NO_ERROR) {
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swiftshader"}) {
        if (rendererName.find(software) != std::string::npos) softwareRasterizer_ = true;
    }
    if (!BuildPrograms(error)) return false;

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &quadIndices_);
    glGenVertexArrays(1, &emptyVao_);

    // Effects: world quads.
    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectBuffer_);
    glBindVertexArray(effectVao_);
    // Each glVertexAttribPointer() call records the buffer bound at that moment in the vertex
    // array, so this bind must come first. UploadStream() later resizes the storage under the same
    // buffer name, which keeps these pointers valid. The index buffer binding is stored in the
    // vertex array as well.
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          Offset(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          Offset(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          Offset(offsetof(EffectVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);

    // 2D layer.
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          Offset(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          Offset(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          Offset(offsetof(Vertex2D, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBindVertexArray(0);
    EnsureQuadIndices(1024);

    if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
        error = "GL error " + std::to_string(code) + " while creating buffers";
        return false;
    }
    return true;
}

bool GlesDevice::BuildPrograms(std::string& error) {
    // The order must match the values of WorldVariant, which DrawMeshBatches() uses to index
    // world_.
    const char* defines[] = {"", "#define LIT\n", "#define LIT\n#define SHADOWS\n"};
    for (int variant = 0; variant < 3; ++variant) {
        WorldProgram& p = world_[variant];
        p.id = BuildProgram(WorldShader(), defines[variant], error);
        if (!p.id) return false;
        // A uniform that a variant does not use gets location -1, and GL silently ignores writes
        // to -1. One SetWorldUniforms() therefore serves all three variants.
        const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.viewProjection = at("u_viewProjection");
        p.shadowMatrix = at("u_shadowMatrix");
        p.shadowNormalOffset = at("u_shadowNormalOffset");
        p.texture = at("u_texture");
        p.cameraPosition = at("u_cameraPosition");
        p.ambient = at("u_ambient");
        p.sunDirection = at("u_sunDirection");
        p.sunColor = at("u_sunColor");
        p.pointCount = at("u_pointCount");
        p.pointPosition = at("u_pointPosition");
        p.pointColor = at("u_pointColor");
        p.fogColor = at("u_fogColor");
        p.fog = at("u_fog");
        p.shadowMap = at("u_shadowMap");
        p.shadowFade = at("u_shadowFade");
        glUseProgram(p.id);
        glUniform1i(p.texture, kTextureUnit);
        glUniform1i(p.shadowMap, kShadowUnit);
    }

    shadowProgram_ = BuildProgram(ShadowDepthShader(), "", error);
    if (!shadowProgram_) return false;
    shadowLightViewProjection_ = glGetUniformLocation(shadowProgram_, "u_lightViewProjection");

    skyProgram_ = BuildProgram(SkyShader(), "", error);
    if (!skyProgram_) return false;
    skyInverseViewProjection_ = glGetUniformLocation(skyProgram_, "u_inverseViewProjection");
    skyCameraPosition_ = glGetUniformLocation(skyProgram_, "u_cameraPosition");
    skyZenith_ = glGetUniformLocation(skyProgram_, "u_zenith");
    skyHorizon_ = glGetUniformLocation(skyProgram_, "u_horizon");

    effectProgram_ = BuildProgram(EffectShader(), "", error);
    if (!effectProgram_) return false;
    effectViewProjection_ = glGetUniformLocation(effectProgram_, "u_viewProjection");
    effectTexture_ = glGetUniformLocation(effectProgram_, "u_texture");
    effectCameraPosition_ = glGetUniformLocation(effectProgram_, "u_cameraPosition");
    effectFog_ = glGetUniformLocation(effectProgram_, "u_fog");

    overlayProgram_ = BuildProgram(Overlay2DShader(), "", error);
    if (!overlayProgram_) return false;
    overlayScreenSize_ = glGetUniformLocation(overlayProgram_, "u_screenSize");
    overlayTexture_ = glGetUniformLocation(overlayProgram_, "u_texture");
    overlayAlphaTexture_ = glGetUniformLocation(overlayProgram_, "u_alphaTexture");
    glUseProgram(0);
    return true;
}

// Replaces the start of a streaming buffer with this frame's data. Storage at least doubles when
// it grows and is not shrunk: with capacity 100, a request for 150 bytes allocates 200. With 0
// bytes nothing is written.
void GlesDevice::UploadStream(GLuint buffer, const void* data, size_t bytes, size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Effects and 2D quads share one index buffer, since each quad is 4 consecutive vertices drawn as
// two triangles. Quad 1 has base 4 and gets 4, 5, 6, 4, 6, 7. The pattern is fixed, so it is
// rewritten only when the capacity grows.
void GlesDevice::EnsureQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity_) return;
    quadIndexCapacity_ = std::max(quads, quadIndexCapacity_ * 2);
    std::vector<uint32_t> indices(quadIndexCapacity_ * 6);
    for (size_t q = 0; q < quadIndexCapacity_; ++q) {
        const auto base = static_cast<uint32_t>(q * 4);
        const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(std::begin(quad), std::end(quad),
                  indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // Binding vertex array 0 first keeps the index buffer bind below from changing whichever
    // vertex array is current.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void GlesDevice::Draw(const FramePlan& plan) {
    ++frame_;
    // The framebuffer bound by the caller is the render target. It is remembered because the
    // shadow pass binds its own, and ReadPixels() reads from it later.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_);
    EnsureQuadIndices(std::max(plan.effectVertices.size(), plan.vertices2D.size()) / 4);
    // The uploads come before the first draw, because the shadow, world and view passes read the
    // same instance buffer.
    UploadStream(instanceBuffer_, plan.instances.data(),
                 plan.instances.size() * sizeof(InstanceData), instanceCapacity_);
    UploadStream(effectBuffer_, plan.effectVertices.data(),
                 plan.effectVertices.size() * sizeof(EffectVertex), effectCapacity_);
    UploadStream(overlayBuffer_, plan.vertices2D.data(), plan.vertices2D.size() * sizeof(Vertex2D),
                 overlayCapacity_);

    if (plan.drawWorld && plan.shadow.enabled) DrawShadowMap(plan);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
    glViewport(0, 0, plan.framebufferSize.x, plan.framebufferSize.y);
    // glClear() obeys the scissor box and the write masks, so leftovers from an earlier pass would
    // leave parts of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glm::vec4 clear = plan.clearColor;
    if (plan.drawWorld && plan.clear == CameraClear::Sky)
        clear = glm::vec4(plan.environment.skyHorizon, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (plan.drawWorld) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        const SceneUniforms world = WorldScene(plan);
        // Opaque meshes fill the depth buffer first and the sky is tested against it. Blended
        // meshes and effects go last because they mix with the colours already behind them.
        DrawMeshBatches(world, plan.opaque);
        if (plan.clear == CameraClear::Sky) DrawSky(plan);
        DrawMeshBatches(world, plan.transparent);
        DrawEffects(plan);
    }
    Draw2D(plan);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    if (frame_ % 120 == 0) CollectGarbage();
}

// Renders the depth of the casters as seen from the light. Draw() must have uploaded the instances
// already, and has to bind its own target and viewport again afterwards.
void GlesDevice::DrawShadowMap(const FramePlan& plan) {
    const int size = plan.shadow.mapSize;
    if (size != shadowSize_) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Compare mode makes a lookup return the result of a depth test instead of the depth. With
        // linear filtering the hardware may blend neighbouring results, which softens shadow
        // edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_,
                               0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light by 1.5 times the triangle's depth slope plus 2
    // of the smallest depth steps. Without it, lit surfaces would tend to shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowLightViewProjection_, 1, GL_FALSE,
                       glm::value_ptr(plan.shadow.lightViewProjection));
    for (const MeshBatch& batch : plan.shadow.casters) {
        const GpuMesh& mesh = MeshFor(*batch.mesh);
        glBindVertexArray(mesh.vao);
        BindInstances(batch);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Gathers what SetWorldUniforms() needs from the world plan. The light list and shadow plan are
// held by pointer, so the result must not outlive `plan`.
GlesDevice::SceneUniforms GlesDevice::WorldScene(const FramePlan& plan) {
    SceneUniforms scene;
    scene.viewProjection = plan.viewProjection;
    scene.cameraPosition = plan.cameraPosition;
    scene.ambient = plan.environment.ambient;
    scene.sunDirection = plan.sunDirection;
    scene.sunColor = plan.hasSun ? plan.sunColor : glm::vec3(0.0f);
    scene.pointLights = &plan.pointLights;
    scene.fog = plan.environment.fog;
    scene.fogColor = plan.environment.fogColor;
    scene.fogStart = plan.environment.fogStart;
    scene.fogEnd = plan.environment.fogEnd;
    scene.shadow = &plan.shadow;
    return scene;
}

GlesDevice::SceneUniforms GlesDevice::ViewScene(const ModelViewPlan& view) {
    SceneUniforms scene;
    scene.viewProjection = view.viewProjection;
    scene.cameraPosition = view.cameraPosition;
    scene.ambient = view.ambient;
    scene.sunDirection = view.sunDirection;
    scene.sunColor = view.hasSun ? view.sunColor : glm::vec3(0.0f);
    scene.pointLights = &view.pointLights;
    return scene;
}

// Program `p` must be in use, since glUniform calls write to the current program.
void GlesDevice::SetWorldUniforms(const WorldProgram& p, const SceneUniforms& scene) {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(scene.viewProjection));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(scene.cameraPosition));
    glUniform3fv(p.ambient, 1, glm::value_ptr(scene.ambient));
    glUniform3fv(p.sunDirection, 1, glm::value_ptr(scene.sunDirection));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(scene.sunColor));
    glm::vec4 positions[kMaxPointLights];
    glm::vec3 colors[kMaxPointLights];
    const size_t lights = scene.pointLights ? scene.pointLights->size() : 0;
    // Lights beyond kMaxPointLights are dropped from the end of the list, so its order decides
    // which ones count. A null list counts as 0.
    const int count = static_cast<int>(std::min(lights, static_cast<size_t>(kMaxPointLights)));
    for (int i = 0; i < count; ++i) {
        const PointLight& light = (*scene.pointLights)[i];
        positions[i] = glm::vec4(light.position, light.range);
        colors[i] = light.color * light.intensity;
    }
    // The count is sent even when it is 0, or the program would keep the lights of the scene drawn
    // before.
    glUniform1i(p.pointCount, count);
    if (count > 0) {
        glUniform4fv(p.pointPosition, count, glm::value_ptr(positions[0]));
        glUniform3fv(p.pointColor, count, glm::value_ptr(colors[0]));
    }
    glUniform3fv(p.fogColor, 1, glm::value_ptr(scene.fogColor));
    // The program receives the fog start and one over the fog's depth: start 10 and end 60 give 10
    // and 0.02. With fog off it gets 1e30 and 0. The lower bound of 1e-3 prevents a division by
    // zero when start and end are equal.
    const float fogStart = scene.fog ? scene.fogStart : 1e30f;
    const float fogRange = std::max(scene.fogEnd - scene.fogStart, 1e-3f);
    glUniform2f(p.fog, fogStart, scene.fog ? 1.0f / fogRange : 0.0f);
    if (scene.shadow && scene.shadow->enabled) {
        const ShadowPlan& shadow = *scene.shadow;
        // Texture space: clip space scaled into 0..1 happens in the shader.
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadow.lightViewProjection));
        glUniform1f(p.shadowNormalOffset, shadow.texelWorldSize * 1.5f);
        // Half the world width of the map is the radius. The fade starts at 80 percent of it, and
        // the second value is one over the remaining 20 percent: 0.0625 units per texel and 1024
        // texels give radius 32, start 25.6 and factor 0.15625.
        const float radius = shadow.texelWorldSize * static_cast<float>(shadow.mapSize) * 0.5f;
        glUniform2f(p.shadowFade, radius * 0.8f, 1.0f / std::max(radius * 0.2f, 1e-3f));
    }
}

// Points the instance attributes at the batch's first instance by byte offset, as ES 3.0 has no
// draw call with a base instance. With firstInstance 10, each pointer starts 10 *
// sizeof(InstanceData) further in. The pointers are stored in the bound vertex array, so the
// mesh's array must be bound before this call.
void GlesDevice::BindInstances(const MeshBatch& batch) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            kModel0 + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(
            kNormalMatrix0 + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(InstanceData, normalMatrix) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kUvTransform, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, uvTransform)));
    glVertexAttribPointer(kEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, emission)));
}

void GlesDevice::SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The framebuffer's alpha stays 1, so a web canvas never turns see-through.
    if (blend == BlendMode::Additive) {
        // Source times alpha is added to the target: source 1.0 with alpha 0.25 on 0.5 gives 0.75,
        // where alpha blending below gives 0.625.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
}

// Draws the batches in the given order, so blended ones must arrive already sorted. The caller
// sets depth test, viewport and target; blending, depth writes and culling are set per batch.
void GlesDevice::DrawMeshBatches(const SceneUniforms& scene,
                                 const std::vector<MeshBatch>& batches) {
    if (batches.empty()) return;
    const bool shadowed = scene.shadow && scene.shadow->enabled;
    // Starting from null forces a uniform upload on the first batch of each call. The programs are
    // shared by the world and the model views, whose cameras and lights differ.
    const WorldProgram* current = nullptr;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture_ : 0);
    for (const MeshBatch& batch : batches) {
        WorldVariant variant = WorldVariant::Unlit;
        if (batch.lit) variant = shadowed ? WorldVariant::LitShadowed : WorldVariant::Lit;
        const WorldProgram& program = world_[static_cast<int>(variant)];
        if (&program != current) {
            glUseProgram(program.id);
            SetWorldUniforms(program, scene);
            current = &program;
        }
        SetBlend(batch.blend);
        // Blended surfaces are tested against depth but do not write it, so they do not hide
        // blended surfaces drawn after them.
        glDepthMask(batch.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
        if (batch.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CCW);
        }
        // The shadow unit was made active above, and binding there would replace the shadow map.
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, TextureFor(*batch.texture));
        const GpuMesh& mesh = MeshFor(*batch.mesh);
        glBindVertexArray(mesh.vao);
        BindInstances(batch);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void GlesDevice::DrawSky(const FramePlan& plan) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // LEQUAL lets a fragment at depth 1 pass where the buffer still holds the cleared 1.0; LESS
    // would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(skyInverseViewProjection_, 1, GL_FALSE,
                       glm::value_ptr(plan.inverseViewProjection));
    glUniform3fv(skyCameraPosition_, 1, glm::value_ptr(plan.cameraPosition));
    glUniform3fv(skyZenith_, 1, glm::value_ptr(plan.environment.skyZenith));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(plan.environment.skyHorizon));
    // No vertex attributes are read here: the shader has to place the three vertices by their
    // index.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Runs after the meshes with Draw()'s depth test still on, so opaque geometry hides the quads.
// Depth writes are off, so the quads do not hide each other.
void GlesDevice::DrawEffects(const FramePlan& plan) {
    if (plan.effects.empty()) return;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(effectProgram_);
    glUniformMatrix4fv(effectViewProjection_, 1, GL_FALSE, glm::value_ptr(plan.viewProjection));
    glUniform1i(effectTexture_, kTextureUnit);
    glUniform3fv(effectCameraPosition_, 1, glm::value_ptr(plan.cameraPosition));
    const Environment& environment = plan.environment;
    const float fogRange = std::max(environment.fogEnd - environment.fogStart, 1e-3f);
    glUniform2f(effectFog_, environment.fog ? environment.fogStart : 1e30f,
                environment.fog ? 1.0f / fogRange : 0.0f);
    glBindVertexArray(effectVao_);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    for (const EffectBatch& batch : plan.effects) {
        SetBlend(batch.blend == BlendMode::Opaque ? BlendMode::Alpha : batch.blend);
        glBindTexture(GL_TEXTURE_2D, TextureFor(*batch.texture));
        // Each quad takes 6 indices of 4 bytes, so firstQuad 10 starts at byte 240. The index
        // stored there is 40, the first vertex of quad 10, so no vertex offset is needed.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
    }
    glDepthMask(GL_TRUE);
}

void GlesDevice::Draw2D(const FramePlan& plan) {
    if (plan.batches2D.empty() && plan.views.empty()) return;
    // This index only moves forward, so the views must be ordered by after2D.
    size_t nextView = 0;
    // Each view goes in before the first batch that comes after it.
    const auto drawViewsBefore = [&](size_t batch) {
        // A view with after2D 2 is drawn before batch 2, that is on top of batches 0 and 1.
        bool drew = false;
        for (; nextView < plan.views.size() && plan.views[nextView].after2D <= batch; ++nextView) {
            DrawModelView(plan, plan.views[nextView]);
            drew = true;
        }
        return drew;
    };
    drawViewsBefore(0);
    Begin2D(plan);
    for (size_t index = 0; index < plan.batches2D.size(); ++index) {
        // A view may leave its own program and vertex array bound, so the 2D state is set again
        // before the next batch.
        if (drawViewsBefore(index)) Begin2D(plan);
        const Batch2D& batch = plan.batches2D[index];
        // The scissor holds x, y, width and height with y from the top. On a target 720 high, y
        // 100 and height 50 become a bottom row of 570.
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom.
            glScissor(batch.scissor.x, plan.framebufferSize.y - batch.scissor.y - batch.scissor.w,
                      batch.scissor.z, batch.scissor.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(overlayAlphaTexture_, batch.texture->format() == TextureFormat::Alpha8 ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(*batch.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
    }
    drawViewsBefore(plan.batches2D.size());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void GlesDevice::Begin2D(const FramePlan& plan) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Alpha);
    glUseProgram(overlayProgram_);
    glUniform2f(overlayScreenSize_, static_cast<float>(plan.framebufferSize.x),
                static_cast<float>(plan.framebufferSize.y));
    glUniform1i(overlayTexture_, kTextureUnit);
    glBindVertexArray(overlayVao_);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
}

// Draws one model view straight into the target, over the 2D content already there: only depth is
// cleared, not colour.
void GlesDevice::DrawModelView(const FramePlan& plan, const ModelViewPlan& view) {
    // GL counts rows from the bottom.
    const int height = plan.framebufferSize.y;
    // The scissor box also limits the clear below, so depth outside the view is left alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.scissor.x, height - view.scissor.y - view.scissor.w, view.scissor.z,
              view.scissor.w);
    // Begin2D() may have turned depth writes off, and glClear() would then skip the depth buffer.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glViewport(view.viewport.x, height - view.viewport.y - view.viewport.w, view.viewport.z,
               view.viewport.w);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const SceneUniforms scene = ViewScene(view);
    DrawMeshBatches(scene, view.opaque);
    DrawMeshBatches(scene, view.transparent);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Begin2D() does not set the viewport, so the full one is restored here.
    glViewport(0, 0, plan.framebufferSize.x, height);
}

// Reads back the target remembered by the last Draw(), so it must follow one. On failure the image
// is left unfilled and `error` holds the reason.
ImageResult GlesDevice::ReadPixels(glm::ivec2 size) {
    ImageResult result;
    if (size.x <= 0 || size.y <= 0) {
        result.error = "the framebuffer is empty";
        return result;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(size.x) * size.y * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
        result.error = "glReadPixels failed with GL error " + std::to_string(code);
        return result;
    }
    result.image.width = size.x;
    result.image.height = size.y;
    result.image.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(size.x) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with 3 rows, output row 0
    // comes from row 2.
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)), row,
                    result.image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return result;
}

}  // namespace gles
}  // namespace engine
