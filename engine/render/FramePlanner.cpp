/*
 * Turns a frame's render list into a FramePlan: flat arrays of instances and vertices, plus
 * batches that name ranges in them. The plan is reset first, then filled with the 3D world of the
 * selected camera, then with the 2D layers, which can embed 3D model views of their own. Drawn
 * items are appended to shared arrays and join the previous batch where they can, so sorting and
 * call order decide both the layering and the number of draws. Culling results and instance
 * indices pass from the mesh step to the shadow step through member scratch buffers, which fixes
 * the order of those calls. Batches hold raw pointers to meshes and textures, so the owners must
 * outlive the use of the plan.
 */
#include "engine/render/FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/TextLayout.h"
#include "engine/render/internal/Frustum.h"

namespace engine {

namespace {

// Falling back to one shared texture gives untextured materials the same pointer, so they can sort
// and batch together.
const Texture* TextureOf(const Material& material, const PlannerResources& resources) {
    return material.texture ? material.texture.get() : resources.white;
}

InstanceData MakeInstance(const MeshInstance& instance) {
    InstanceData data;
    data.model = instance.localToWorld;
    const glm::mat3 linear(instance.localToWorld);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale of (2,
    // 1, 1) gives a normal matrix of (0.5, 1, 1). A matrix flattened on an axis has determinant 0
    // and no inverse, so it takes the identity instead of producing infinities. The result is not
    // normalised here.
    const glm::mat3 normal = std::abs(glm::determinant(linear)) > 1e-12f
                                 ? glm::transpose(glm::inverse(linear))
                                 : glm::mat3(1.0f);
    for (int column = 0; column < 3; ++column)
        data.normalMatrix[column] = glm::vec4(normal[column], 0.0f);
    const Material& material = instance.material;
    data.color = material.color;
    data.uvTransform = glm::vec4(material.tiling, material.offset);
    data.emission = glm::vec4(material.emission, 0.0f);
    return data;
}

// Compares just the state that is fixed for a whole draw. Colour, tiling, offset and emission live
// in InstanceData, so instances that differ in those can still share a batch.
bool SameBatch(const MeshBatch& batch, const Mesh* mesh, const Texture* texture,
               const Material& material) {
    return batch.mesh == mesh && batch.texture == texture && batch.blend == material.blend &&
           batch.lit == material.lit && batch.doubleSided == material.doubleSided;
}

// Adds the instance to the shared array, then either grows the last batch of the given list or
// starts a new one. It looks at the last batch alone, so the caller must sort equal meshes next to
// each other, and the order of the list is kept.
void AppendInstance(const MeshInstance& instance, const PlannerResources& resources,
                    FramePlan& plan, std::vector<MeshBatch>& batches) {
    const Texture* texture = TextureOf(instance.material, resources);
    const auto index = static_cast<uint32_t>(plan.instances.size());
    plan.instances.push_back(MakeInstance(instance));
    // A batch is one unbroken range of plan.instances. With firstInstance 4 and instanceCount 3 it
    // covers 4 to 6, so only an instance at index 7 may join it.
    if (!batches.empty() &&
        SameBatch(batches.back(), instance.mesh.get(), texture, instance.material) &&
        batches.back().firstInstance + batches.back().instanceCount == index) {
        ++batches.back().instanceCount;
        return;
    }
    MeshBatch batch;
    batch.mesh = instance.mesh.get();
    batch.texture = texture;
    batch.blend = instance.material.blend;
    batch.lit = instance.material.lit;
    batch.doubleSided = instance.material.doubleSided;
    batch.firstInstance = index;
    batch.instanceCount = 1;
    batches.push_back(batch);
}

// Camera axes in world space, from the rows of the view matrix.
struct ViewAxes {
    glm::vec3 right;
    glm::vec3 up;
    glm::vec3 forward;
};
// glm indexes as [column][row], so holding the second index fixed reads a row. Taking the third
// row as forward relies on a view matrix that looks along +z, and the axes are unit length only if
// that matrix has no scale.
ViewAxes AxesOf(const glm::mat4& view) {
    return {{view[0][0], view[1][0], view[2][0]},
            {view[0][1], view[1][1], view[2][1]},
            {view[0][2], view[1][2], view[2][2]}};
}

// Takes the corners in order around the quad and numbers quads by vertex count / 4, so
// effectVertices must only ever grow by four. Merging with the last batch alone keeps quads in the
// order they were added, which blending depends on.
void AppendEffectQuad(FramePlan& plan, const Texture* texture, BlendMode blend,
                      const EffectVertex (&corners)[4]) {
    const auto quad = static_cast<uint32_t>(plan.effectVertices.size() / 4);
    plan.effectVertices.insert(plan.effectVertices.end(), std::begin(corners), std::end(corners));
    if (!plan.effects.empty()) {
        EffectBatch& last = plan.effects.back();
        if (last.texture == texture && last.blend == blend &&
            last.firstQuad + last.quadCount == quad) {
            ++last.quadCount;
            return;
        }
    }
    plan.effects.push_back({texture, blend, quad, 1});
}

// Rounds outwards so that partly covered pixels stay inside the clip: x 10.6 with width 4.8 spans
// 10.6 to 15.4 and gives left 10, right 16, width 6. The result is x, y, width, height, with sizes
// never below 0.
glm::ivec4 ScissorOf(const Rect& rect) {
    const int left = static_cast<int>(std::floor(rect.x));
    const int top = static_cast<int>(std::floor(rect.y));
    const int right = static_cast<int>(std::ceil(rect.x + rect.width));
    const int bottom = static_cast<int>(std::ceil(rect.y + rect.height));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// The pixels whose centres lie inside the rectangle (a viewport keeps the element's size).
glm::ivec4 PixelsOf(const Rect& rect) {
    // Both edges are rounded, not the width, so rectangles that share an edge meet without a gap
    // or overlap. A span of 10.6 to 15.4 becomes 11 to 15, width 4, where ScissorOf would give 6.
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.x + rect.width));
    const int bottom = static_cast<int>(std::lround(rect.y + rect.height));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace

void FramePlanner::Plan(const RenderList& list, glm::ivec2 framebufferSize,
                        const PlannerResources& resources, const ShadowSettings& shadows,
                        FramePlan& plan, std::span<const DrawList2D* const> laterLayers) {
    // The plan is reused between frames, so its lists and flags are reset here. Fields left alone,
    // such as the matrices, sun values and shadow map size, keep their old contents; drawWorld,
    // hasSun and shadow.enabled tell whether they were written this time.
    plan.framebufferSize = framebufferSize;
    plan.drawWorld = false;
    plan.hasSun = false;
    plan.clear = CameraClear::SolidColor;
    plan.clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    plan.pointLights.clear();
    plan.shadow.enabled = false;
    plan.shadow.casters.clear();
    plan.instances.clear();
    plan.opaque.clear();
    plan.transparent.clear();
    plan.effectVertices.clear();
    plan.effects.clear();
    plan.vertices2D.clear();
    plan.batches2D.clear();
    plan.views.clear();
    batchFloor_ = 0;
    plan.stats = {};
    if (resources.atlas) resources.atlas->BeginFrame();

    // With no camera to select, drawWorld stays false and the plan holds the 2D layers over the
    // black clear colour set above.
    if (const auto index = SelectWorldCamera(list.cameras)) {
        const RenderCamera& camera = list.cameras[*index];
        // The camera comes first because the later steps read the matrices, position and sun
        // direction it stores. GatherCullables and PlanMeshes must both run before PlanShadow,
        // which reuses their bounds and instance indices. Blob shadows go before the other
        // effects, so they come first in plan.effects and lie beneath them.
        PlanCamera(list, camera, plan);
        PlanLights(list, plan);
        GatherCullables(list.meshes, worldCullables_);
        PlanMeshes(list.meshes, worldCullables_, plan.view, plan.viewProjection,
                   plan.cameraPosition, resources, plan, plan.opaque, plan.transparent,
                   &worldInstanceOf_);
        PlanShadow(list, camera, shadows, plan);
        if (shadows.mode == ShadowMode::Blob) PlanBlobShadows(list, resources, plan);
        PlanEffects(list, camera, resources, plan);
    }
    images_.ForgetUnused();  // the lists planned now still hold the images they draw
    // Layers are planned back to front: the overlay first, then the later layers in the order
    // given. Model views in any of them are looked up in this same list.
    Plan2D(list.overlay, list, resources, plan);
    for (const DrawList2D* layer : laterLayers) Plan2D(*layer, list, resources, plan);
    CountDrawCalls(plan);
}

void FramePlanner::PlanCamera(const RenderList& list, const RenderCamera& camera, FramePlan& plan) {
    const glm::vec2 size(plan.framebufferSize);
    // A framebuffer of zero height would divide by zero, so the aspect falls back to 1.
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    plan.drawWorld = true;
    plan.clear = camera.clear;
    plan.clearColor = camera.clearColor;
    plan.view = camera.ViewMatrix();
    plan.projection = camera.ProjectionMatrix(aspect);
    plan.viewProjection = plan.projection * plan.view;
    plan.inverseViewProjection = glm::inverse(plan.viewProjection);
    plan.cameraPosition = camera.position();
    plan.environment = list.environment;
    if (list.sun) {
        // Scene data need not hold a unit vector. A zero direction cannot be normalised and
        // becomes straight down, so sunDirection is usable whenever hasSun is set.
        const float length = glm::length(list.sun->direction);
        plan.hasSun = true;
        plan.sunDirection =
            length > 0.0f ? list.sun->direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
        plan.sunColor = list.sun->color * list.sun->intensity;
    }
}

// Keeps the lights whose sphere of influence touches the view, then cuts them to kMaxPointLights.
// Needs viewProjection and cameraPosition from PlanCamera.
void FramePlanner::PlanLights(const RenderList& list, FramePlan& plan) {
    const Frustum frustum(plan.viewProjection);
    for (const PointLight& light : list.pointLights) {
        if (light.range <= 0.0f || light.intensity <= 0.0f) continue;
        if (frustum.IntersectsSphere(light.position, light.range))
            plan.pointLights.push_back(light);
    }
    const glm::vec3 eye = plan.cameraPosition;
    // Sorts by the distance from the eye to the edge of the light's range, so that the lights cut
    // off below are those that reach least near the viewer. A light 10 away with range 8 scores 2
    // and goes before one 5 away with range 1, which scores 4. The score is negative when the eye
    // is inside the range.
    std::stable_sort(plan.pointLights.begin(), plan.pointLights.end(),
                     [eye](const PointLight& a, const PointLight& b) {
                         return glm::length(a.position - eye) - a.range <
                                glm::length(b.position - eye) - b.range;
                     });
    if (plan.pointLights.size() > static_cast<size_t>(kMaxPointLights))
        plan.pointLights.resize(kMaxPointLights);
}

// Culls, sorts and batches one set of meshes for one camera; it serves both the world and the
// model views. The cullables must come from GatherCullables on the same meshes, as the two are
// matched by index. The key buffers are members that are refilled on each call, so nothing may
// rely on them afterwards.
void FramePlanner::PlanMeshes(const std::vector<MeshInstance>& meshes,
                              std::span<const Cullable> cullables, const glm::mat4& view,
                              const glm::mat4& viewProjection, glm::vec3 eye,
                              const PlannerResources& resources, FramePlan& plan,
                              std::vector<MeshBatch>& opaque, std::vector<MeshBatch>& transparent,
                              std::vector<uint32_t>* instanceOf) {
    const Frustum frustum(viewProjection);
    const ViewAxes axes = AxesOf(view);
    opaqueKeys_.clear();
    blendedKeys_.clear();
    for (uint32_t i = 0; i < meshes.size(); ++i) {
        const Cullable& cullable = cullables[i];
        if (!cullable.drawable) continue;
        if (!frustum.Intersects(cullable.bounds)) {
            ++plan.stats.meshesCulled;
            continue;
        }
        const Material& material = meshes[i].material;
        if (material.blend == BlendMode::Opaque) {
            opaqueKeys_.push_back({material.lit, material.doubleSided,
                                   TextureOf(material, resources), meshes[i].mesh.get(), i});
        } else {
            // Depth is measured along the view direction from the centre of the bounds, not as
            // straight distance, so objects side by side on a plane facing the camera count as
            // equally deep.
            blendedKeys_.push_back({glm::dot(cullable.bounds.center() - eye, axes.forward), i});
        }
    }
    // Opaque: grouped by state so equal meshes become one instanced draw; blended: far to
    // near. Ties keep the list's order.
    std::sort(opaqueKeys_.begin(), opaqueKeys_.end());
    std::stable_sort(blendedKeys_.begin(), blendedKeys_.end(),
                     [](const BlendedKey& a, const BlendedKey& b) { return a.depth > b.depth; });

    // Maps each mesh index to its place in plan.instances for PlanShadow. Only the opaque loop
    // fills it in: culled, undrawable and blended meshes keep kNoInstance. Model views pass no
    // map, so the world's map survives them.
    if (instanceOf) instanceOf->assign(meshes.size(), kNoInstance);
    for (const OpaqueKey& key : opaqueKeys_) {
        if (instanceOf) (*instanceOf)[key.index] = static_cast<uint32_t>(plan.instances.size());
        AppendInstance(meshes[key.index], resources, plan, opaque);
    }
    for (const BlendedKey& key : blendedKeys_)
        AppendInstance(meshes[key.index], resources, plan, transparent);
    // Added to, not assigned, because the world and each model view contribute to the same count.
    plan.stats.meshesDrawn += static_cast<int>(opaqueKeys_.size() + blendedKeys_.size());
}

void FramePlanner::GatherCullables(const std::vector<MeshInstance>& meshes,
                                   std::vector<Cullable>& cullables) {
    // The buffer keeps old entries when it is reused, so the bounds of an entry that is not
    // drawable are stale. Callers must test drawable before they read bounds.
    cullables.resize(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshInstance& instance = meshes[i];
        Cullable& cullable = cullables[i];
        cullable.drawable = instance.mesh && instance.mesh->triangleCount() > 0;
        if (cullable.drawable)
            cullable.bounds = instance.mesh->bounds().Transformed(instance.localToWorld);
    }
}

// Fits an orthographic light view around the near part of the camera's view and lists the opaque
// meshes that can cast into it. When it returns early, shadow.enabled stays false from the reset
// in Plan.
void FramePlanner::PlanShadow(const RenderList& list, const RenderCamera& camera,
                              const ShadowSettings& shadows, FramePlan& plan) {
    const bool map = shadows.mode == ShadowMode::Map || shadows.mode == ShadowMode::Auto;
    if (!map || !plan.hasSun || !list.sun->castShadows || list.sun->intensity <= 0.0f) return;

    // A sphere around the slice of the view that receives shadows; its size does
    // not change as the camera turns, so shadow edges do not crawl.
    const glm::vec2 size(plan.framebufferSize);
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    const float nearZ = camera.nearClip;
    // Shadows end at the shorter of the shadow distance and the far clip: near 0.3, distance 50
    // and far 1000 give 50. The lower limit keeps the slice from collapsing, so a distance of 0
    // gives 0.4.
    const float farZ = std::max(std::min(shadows.distance, camera.farClip), nearZ + 0.1f);
    const ViewAxes axes = AxesOf(plan.view);
    glm::vec3 corners[8];
    int count = 0;
    for (const float z : {nearZ, farZ}) {
        // In perspective the slice widens with depth: a field of view of 60 degrees at z 10 gives
        // a half height of 10 * tan(30°), about 5.77. An orthographic view has the same half
        // height at both ends.
        const float halfHeight = camera.projection == Projection::Perspective
                                     ? z * std::tan(glm::radians(camera.fieldOfView) * 0.5f)
                                     : camera.orthographicSize;
        const float halfWidth = halfHeight * aspect;
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                corners[count++] = plan.cameraPosition + axes.forward * z +
                                   axes.right * (sx * halfWidth) + axes.up * (sy * halfHeight);
            }
        }
    }
    glm::vec3 center(0.0f);
    for (const glm::vec3& corner : corners) center += corner / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& corner : corners) radius = std::max(radius, glm::length(corner - center));
    // Rounding up to a whole unit absorbs the small float differences that arise as the camera
    // turns. The texel size below derives from the radius, so a wavering radius would shift the
    // whole texel grid.
    radius = std::ceil(radius);

    const glm::vec3 direction = plan.sunDirection;
    // A light that points almost straight up or down is nearly parallel to the y axis, which would
    // leave lookAtLH without a usable side vector, so z serves as up there.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light view sits at the world origin and only rotates. Its axes stay put while the camera
    // moves, which is what allows the centre to be snapped to a fixed grid below.
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    const int mapSize = std::clamp(shadows.mapSize, 256, 4096);
    // World size of one shadow map pixel: a radius of 20 with a 2048 map gives 40 / 2048, about
    // 0.0195. Moving the centre in whole steps of this size keeps a still object on the same
    // pixels as the camera moves, so its shadow edge does not shimmer.
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    glm::vec3 lightCenter = glm::vec3(lightView * glm::vec4(center, 1.0f));
    lightCenter.x = std::floor(lightCenter.x / texel) * texel;
    lightCenter.y = std::floor(lightCenter.y / texel) * texel;
    // The depth range starts casterReach closer to the sun than the sphere does, so that objects
    // outside the view slice can still throw shadows into it. Nothing is added at the far end,
    // since what lies behind the slice cannot shade it.
    const glm::mat4 lightProjection =
        glm::orthoLH_NO(lightCenter.x - radius, lightCenter.x + radius, lightCenter.y - radius,
                        lightCenter.y + radius, lightCenter.z - radius - shadows.casterReach,
                        lightCenter.z + radius);

    plan.shadow.mapSize = mapSize;
    plan.shadow.texelWorldSize = texel;
    plan.shadow.lightViewProjection = lightProjection * lightView;

    const Frustum lightFrustum(plan.shadow.lightViewProjection);
    casterKeys_.clear();
    // Tests against the light's volume rather than the camera's, so a mesh behind the viewer can
    // still be a caster.
    for (uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshInstance& instance = list.meshes[i];
        if (!worldCullables_[i].drawable) continue;
        if (instance.material.blend != BlendMode::Opaque || !instance.material.castShadows)
            continue;
        if (lightFrustum.Intersects(worldCullables_[i].bounds))
            casterKeys_.push_back({instance.mesh.get(), i});
    }
    // Sorting brings equal meshes together so that each run becomes one instanced draw. Texture
    // and material state play no part in the grouping of casters.
    std::sort(casterKeys_.begin(), casterKeys_.end());
    std::vector<MeshBatch>& casters = plan.shadow.casters;
    for (const CasterKey& key : casterKeys_) {
        // Casters get entries of their own even when the camera already drew them, because a batch
        // needs its instances side by side and the camera pass ordered them by other state.
        const auto index = static_cast<uint32_t>(plan.instances.size());
        // A caster the camera draws as well has its instance built already.
        const uint32_t drawn = worldInstanceOf_[key.index];
        if (drawn != kNoInstance) {
            // Held in a local value, because push_back may move the array to new storage.
            const InstanceData copy = plan.instances[drawn];
            plan.instances.push_back(copy);
        } else {
            plan.instances.push_back(MakeInstance(list.meshes[key.index]));
        }
        // There is no need to check that the ranges join up, as AppendInstance does: this loop
        // pushes exactly one instance per key and nothing else adds to the array meanwhile.
        if (!casters.empty() && casters.back().mesh == key.mesh) {
            ++casters.back().instanceCount;
            continue;
        }
        MeshBatch batch;
        batch.mesh = key.mesh;
        batch.firstInstance = index;
        batch.instanceCount = 1;
        casters.push_back(batch);
    }
    plan.stats.shadowCasters = static_cast<int>(casterKeys_.size());
    plan.shadow.enabled = !casterKeys_.empty();
}

// Draws each shadow as a flat square on the ground plane, with the radius as half its side,
// textured with the particle dot. It does not look at the sun, so it works in scenes without one.
void FramePlanner::PlanBlobShadows(const RenderList& list, const PlannerResources& resources,
                                   FramePlan& plan) {
    const Frustum frustum(plan.viewProjection);
    constexpr float kLift = 0.03f;  // metres above the ground, against z-fighting
    for (const BlobShadow& blob : list.blobShadows) {
        if (blob.radius <= 0.0f || blob.opacity <= 0.0f) continue;
        if (!frustum.IntersectsSphere(blob.ground, blob.radius)) continue;
        const glm::vec3 center = blob.ground + glm::vec3(0.0f, kLift, 0.0f);
        const glm::vec3 x(blob.radius, 0.0f, 0.0f);
        const glm::vec3 z(0.0f, 0.0f, blob.radius);
        const glm::vec4 color(0.0f, 0.0f, 0.0f, std::min(blob.opacity, 1.0f));
        const EffectVertex corners[4] = {{center - x - z, {0, 1}, color},
                                         {center + x - z, {1, 1}, color},
                                         {center + x + z, {1, 0}, color},
                                         {center - x + z, {0, 0}, color}};
        AppendEffectQuad(plan, resources.particleDot, BlendMode::Alpha, corners);
        ++plan.stats.blobShadows;
    }
}

// Builds camera-facing quads for particles and ribbons for lines. Emitters and lines are sorted
// together as whole objects, so two that overlap in depth are not interleaved particle by
// particle.
void FramePlanner::PlanEffects(const RenderList& list, const RenderCamera& camera,
                               const PlannerResources& resources, FramePlan& plan) {
    const ViewAxes axes = AxesOf(plan.view);
    const bool perspective = camera.projection == Projection::Perspective;

    // Emitters and lines drawn far to near; entries >= particles.size() are lines.
    order_.clear();
    depth_.clear();
    for (uint32_t i = 0; i < list.particles.size(); ++i) {
        const ParticleDraw& draw = list.particles[i];
        if (!draw.emitter || draw.emitter->particleCount() == 0) continue;
        order_.push_back(i);
        depth_.push_back(
            glm::dot(glm::vec3(draw.emitterToWorld[3]) - plan.cameraPosition, axes.forward));
    }
    const auto lineBase = static_cast<uint32_t>(list.particles.size());
    for (uint32_t i = 0; i < list.lines.size(); ++i) {
        const LineStrip& line = list.lines[i];
        if (line.points.size() < 2) continue;
        const glm::vec3 middle = (line.points.front() + line.points.back()) * 0.5f;
        order_.push_back(lineBase + i);
        depth_.push_back(glm::dot(middle - plan.cameraPosition, axes.forward));
    }
    // order_ and depth_ run in parallel, so the sort moves positions into them rather than the
    // entries themselves. Being stable, it keeps equal depths in list order, emitters before
    // lines.
    byDepth_.resize(order_.size());
    for (uint32_t k = 0; k < byDepth_.size(); ++k) byDepth_[k] = k;
    std::stable_sort(byDepth_.begin(), byDepth_.end(),
                     [&](uint32_t a, uint32_t b) { return depth_[a] > depth_[b]; });

    for (const uint32_t k : byDepth_) {
        const uint32_t entry = order_[k];
        if (entry < lineBase) {
            const ParticleDraw& draw = list.particles[entry];
            const ParticleEmitter& emitter = *draw.emitter;
            const Texture* texture =
                emitter.settings.texture ? emitter.settings.texture.get() : resources.particleDot;
            const BlendMode blend = emitter.settings.blend;
            const auto& particles = emitter.particles();
            particleOrder_.resize(particles.size());
            for (uint32_t p = 0; p < particles.size(); ++p) particleOrder_[p] = p;
            // Alpha blending depends on order, so its particles are sorted far to near; other
            // modes keep the emitter's order. The camera position is not subtracted, as it would
            // shift every depth by the same amount and leave the order unchanged.
            if (blend == BlendMode::Alpha) {
                std::stable_sort(
                    particleOrder_.begin(), particleOrder_.end(), [&](uint32_t a, uint32_t b) {
                        return glm::dot(emitter.WorldPosition(particles[a], draw.emitterToWorld),
                                        axes.forward) >
                               glm::dot(emitter.WorldPosition(particles[b], draw.emitterToWorld),
                                        axes.forward);
                    });
            }
            for (const uint32_t p : particleOrder_) {
                const Particle& particle = particles[p];
                const glm::vec4 color = emitter.ColorOf(particle);
                const float half = 0.5f * emitter.SizeOf(particle);
                if (color.a <= 0.0f || half <= 0.0f) continue;
                const glm::vec3 center = emitter.WorldPosition(particle, draw.emitterToWorld);
                const glm::vec3 r = axes.right * half;
                const glm::vec3 u = axes.up * half;
                // Corners start at the lower left as seen by the camera and go round through the
                // lower right. The texture's v axis runs downwards, so the lower corners have v =
                // 1.
                const EffectVertex corners[4] = {{center - r - u, {0, 1}, color},
                                                 {center + r - u, {1, 1}, color},
                                                 {center + r + u, {1, 0}, color},
                                                 {center - r + u, {0, 0}, color}};
                AppendEffectQuad(plan, texture, blend, corners);
                ++plan.stats.particles;
            }
            continue;
        }

        const LineStrip& line = list.lines[entry - lineBase];
        const std::vector<glm::vec3>& points = line.points;
        std::vector<float> along(points.size(), 0.0f);
        // Running length along the strip, used to spread width, colour and u by distance instead
        // of by point number. Points spaced 1 and then 3 apart give 0, 1, 4, so the middle one
        // sits at 0.25. When all points coincide the total is 0, and 1 replaces it to avoid
        // dividing by zero.
        for (size_t i = 1; i < points.size(); ++i)
            along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
        const float total = along.back() > 0.0f ? along.back() : 1.0f;
        std::vector<glm::vec3> sides(points.size());
        glm::vec3 lastSide = axes.up;
        for (size_t i = 0; i < points.size(); ++i) {
            // The tangent spans the neighbours on both sides, which bends the ribbon smoothly at
            // inner points. At the ends the index is clamped, so it spans just the one segment
            // there.
            const glm::vec3 tangent =
                points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            const glm::vec3 toCamera =
                perspective ? plan.cameraPosition - points[i] : -axes.forward;
            // The cross product is perpendicular to both the strip and the line of sight, which
            // turns the ribbon's flat side to the viewer. It vanishes when the strip points at the
            // camera or the neighbouring points coincide; the previous side is then kept, or the
            // camera's up at the first point.
            glm::vec3 side = glm::cross(tangent, toCamera);
            const float length = glm::length(side);
            side = length > 1e-6f ? side / length : lastSide;
            lastSide = side;
            const float f = along[i] / total;
            // Half the width goes to each side: from 1.0 to 0.2 at f 0.25 the width is 0.8, so the
            // offset is 0.4.
            sides[i] = side * (0.5f * glm::mix(line.startWidth, line.endWidth, f));
        }
        // Neighbouring segments share the side vector of their common point, so the quads join
        // without gaps. A strip of n points yields n - 1 quads.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const float f0 = along[i] / total;
            const float f1 = along[i + 1] / total;
            const glm::vec4 c0 = glm::mix(line.startColor, line.endColor, f0);
            const glm::vec4 c1 = glm::mix(line.startColor, line.endColor, f1);
            const EffectVertex corners[4] = {{points[i] - sides[i], {f0, 1}, c0},
                                             {points[i + 1] - sides[i + 1], {f1, 1}, c1},
                                             {points[i + 1] + sides[i + 1], {f1, 0}, c1},
                                             {points[i] + sides[i], {f0, 0}, c0}};
            AppendEffectQuad(plan, resources.white, line.blend, corners);
            ++plan.stats.lineSegments;
        }
    }
}

// Walks the items in order and turns each into quads, or into a model view. Order is the only
// layering there is, so items must not be regrouped by texture.
void FramePlanner::Plan2D(const DrawList2D& layer, const RenderList& list,
                          const PlannerResources& resources, FramePlan& plan) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(plan.framebufferSize.x),
                      static_cast<float>(plan.framebufferSize.y)};
    for (const DrawList2D::Item& item : layer.items()) {
        const std::optional<Rect>& clip = std::visit(
            [](const auto& entry) -> const std::optional<Rect>& { return entry.clip; }, item);
        glm::ivec4 scissor(0);
        // The clip is cut to the screen first, and an item whose clip leaves nothing visible is
        // dropped before any text is laid out or any view planned. Items without a clip carry a
        // null scissor.
        if (clip) {
            const Rect visible = clip->Intersect(screen);
            if (visible.width <= 0.0f || visible.height <= 0.0f) continue;
            scissor = ScissorOf(visible);
        }
        const glm::ivec4* scissorOrNull = clip ? &scissor : nullptr;

        if (const auto* view = std::get_if<ModelView2D>(&item)) {
            PlanModelView(*view, clip ? clip->Intersect(screen) : screen, list, resources, plan);
            continue;
        }
        if (const auto* text = std::get_if<Text2D>(&item)) {
            AddText(*text, resources, scissorOrNull, plan);
            continue;
        }
        if (const auto* triangles = std::get_if<Triangles2D>(&item)) {
            if (triangles->color.a <= 0.0f) continue;
            const Texture* texture =
                triangles->image ? images_.TextureOf(triangles->image).get() : resources.white;
            // Each triangle rides in a quad whose second half is empty (its last corner repeats).
            const auto& vertices = triangles->vertices;
            // Three vertices are taken at a time, and one or two left over are ignored: 7 vertices
            // give 2 triangles. Padding to four corners lets triangles share the vertex array and
            // batches that are counted in quads.
            for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
                const glm::vec2 corners[4] = {vertices[i].position, vertices[i + 1].position,
                                              vertices[i + 2].position, vertices[i + 2].position};
                const glm::vec2 uvs[4] = {vertices[i].uv, vertices[i + 1].uv, vertices[i + 2].uv,
                                          vertices[i + 2].uv};
                AddVertices2D(corners, uvs, triangles->color, texture, scissorOrNull, plan);
            }
            continue;
        }
        const Quad2D& quad = std::get<Quad2D>(item);
        if (quad.color.a <= 0.0f) continue;
        const Rect& r = quad.rect;
        // Corners go round from the top left, the order AddQuad2D assumes for its uvs. The
        // transform comes after, so a rotated quad keeps its texture mapping.
        glm::vec2 corners[4] = {{r.x, r.y},
                                {r.x + r.width, r.y},
                                {r.x + r.width, r.y + r.height},
                                {r.x, r.y + r.height}};
        for (glm::vec2& corner : corners)
            corner = glm::vec2(quad.transform * glm::vec3(corner, 1.0f));
        const Texture* texture = quad.image ? images_.TextureOf(quad.image).get() : resources.white;
        AddQuad2D(corners, quad.uv, quad.color, texture, scissorOrNull, plan);
    }
}

// Lays the text out once, then emits the glyphs once per pass. A text with a shadow, an outline
// and a fill takes 1 + 8 + 1 passes, so 5 visible letters can cost 50 quads.
void FramePlanner::AddText(const Text2D& text, const PlannerResources& resources,
                           const glm::ivec4* scissor, FramePlan& plan) {
    const std::shared_ptr<const Font>& font = resources.defaultFont;
    if (!font || !resources.atlas || text.text.empty() || text.style.size <= 0.0f) return;
    const TextLayout layout = LayoutText(*font, text.text, text.style, text.box);

    const glm::mat3& m = text.transform;
    // The square root of the area factor gives one average scale for uneven transforms: 2 across
    // and 8 down count as 4. Rotation does not change it.
    const float scale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
    const int rasterSize = GlyphAtlas::RasterSizeFor(text.style.size * scale);
    // Converts atlas pixels back to text units, since the glyph may be rasterised at another size
    // than the style asks for. For style size 16 at scale 2, a raster size of 32 gives k = 0.5,
    // and the transform then brings each atlas pixel to exactly one screen pixel.
    const float k = text.style.size / static_cast<float>(rasterSize);
    const bool axisAligned = m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][0] > 0.0f && m[1][1] > 0.0f;
    // Glyphs drawn 1:1 land on whole pixels, which keeps small text crisp.
    const bool snap =
        axisAligned && std::abs(k * m[0][0] - 1.0f) < 1e-3f && std::abs(k * m[1][1] - 1.0f) < 1e-3f;

    struct Pass {
        glm::vec2 offset;
        glm::vec4 color;
    };
    // Passes run from back to front: shadow, outline, fill. Shadow and outline alpha are
    // multiplied by the text's own alpha, so they fade along with it.
    std::vector<Pass> passes;
    if (text.shadowOffset != glm::vec2(0.0f) && text.shadowColor.a > 0.0f) {
        passes.push_back(
            {text.shadowOffset, text.shadowColor * glm::vec4(1, 1, 1, text.style.color.a)});
    }
    if (text.outline > 0.0f && text.outlineColor.a > 0.0f) {
        // The outline is made of eight copies of the text set in a ring at 45 degree steps; i = 2
        // is 90 degrees and moves the copy by the outline width along y. Offsets are in text units
        // and scale with the transform.
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.25f * 3.14159265f;
            passes.push_back({text.outline * glm::vec2(std::cos(angle), std::sin(angle)),
                              text.outlineColor * glm::vec4(1, 1, 1, text.style.color.a)});
        }
    }
    passes.push_back({glm::vec2(0.0f), text.style.color});

    for (const Pass& pass : passes) {
        if (pass.color.a <= 0.0f) continue;
        for (const LaidGlyph& glyph : layout.glyphs) {
            if (glyph.codepoint == U' ') continue;
            const AtlasGlyph* atlasGlyph = resources.atlas->Get(font, glyph.glyph, rasterSize);
            // A null result is a glyph that could not be supplied, and it is counted once per
            // pass. An entry without a page adds no quad and does not count as missing.
            if (!atlasGlyph) {
                ++plan.stats.glyphsMissing;
                continue;
            }
            if (!atlasGlyph->page) continue;
            const glm::vec2 topLeft = glyph.pen + pass.offset + atlasGlyph->offset * k;
            const glm::vec2 size = atlasGlyph->size * k;
            glm::vec2 corners[4] = {topLeft, topLeft + glm::vec2(size.x, 0.0f), topLeft + size,
                                    topLeft + glm::vec2(0.0f, size.y)};
            for (glm::vec2& corner : corners) corner = glm::vec2(m * glm::vec3(corner, 1.0f));
            if (snap) {
                // One shift is applied to all four corners, so the glyph moves without changing
                // size: a corner at x 10.3 moves everything by -0.3.
                const glm::vec2 shift = glm::round(corners[0]) - corners[0];
                for (glm::vec2& corner : corners) corner += shift;
            }
            AddQuad2D(corners, atlasGlyph->uv, pass.color, atlasGlyph->page, scissor, plan);
        }
    }
}

void FramePlanner::AddQuad2D(const glm::vec2 corners[4], const glm::vec4& uv,
                             const glm::vec4& color, const Texture* texture,
                             const glm::ivec4* scissor, FramePlan& plan) {
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    AddVertices2D(corners, uvs, color, texture, scissor, plan);
}

void FramePlanner::AddVertices2D(const glm::vec2 corners[4], const glm::vec2 uvs[4],
                                 const glm::vec4& color, const Texture* texture,
                                 const glm::ivec4* scissor, FramePlan& plan) {
    // Drop quads entirely off the screen or outside their clip.
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (int i = 1; i < 4; ++i) {
        low = glm::min(low, corners[i]);
        high = glm::max(high, corners[i]);
    }
    glm::vec4 area(0.0f, 0.0f, plan.framebufferSize);
    // The scissor alone suffices here, because Plan2D has already cut it to the screen.
    if (scissor) area = glm::vec4(*scissor);
    if (high.x <= area.x || high.y <= area.y || low.x >= area.x + area.z ||
        low.y >= area.y + area.w)
        return;

    const auto quad = static_cast<uint32_t>(plan.vertices2D.size() / 4);
    for (int i = 0; i < 4; ++i) plan.vertices2D.push_back({corners[i], uvs[i], color});
    ++plan.stats.quads2D;
    const bool clipped = scissor != nullptr;
    if (!plan.batches2D.empty()) {
        Batch2D& last = plan.batches2D.back();
        // The floor stops a quad from joining a batch that lies beneath a model view. With 3
        // batches and a floor of 3, the next quad must open a fourth; after that, 4 > 3 lets later
        // quads merge again. Scissors are compared only when both quads are clipped.
        if (plan.batches2D.size() > batchFloor_ && last.texture == texture &&
            last.clipped == clipped && (!clipped || last.scissor == *scissor) &&
            last.firstQuad + last.quadCount == quad) {
            ++last.quadCount;
            return;
        }
    }
    Batch2D batch;
    batch.texture = texture;
    batch.clipped = clipped;
    if (clipped) batch.scissor = *scissor;
    batch.firstQuad = quad;
    batch.quadCount = 1;
    plan.batches2D.push_back(batch);
}

// Runs last, as it counts one call per batch in the finished lists, plus one for the sky. Shadow
// casters add to the calls but not to the triangles.
void FramePlanner::CountDrawCalls(FramePlan& plan) const {
    int calls = 0;
    if (plan.drawWorld && plan.clear == CameraClear::Sky) ++calls;
    if (plan.shadow.enabled) calls += static_cast<int>(plan.shadow.casters.size());
    calls += static_cast<int>(plan.opaque.size() + plan.transparent.size() + plan.effects.size() +
                              plan.batches2D.size());
    for (const ModelViewPlan& view : plan.views)
        calls += static_cast<int>(view.opaque.size() + view.transparent.size());
    plan.stats.drawCalls = calls;
    plan.stats.triangles = 0;
    // Instances multiply the count: a mesh of 12 triangles in a batch of 5 adds 60.
    const auto countTriangles = [&plan](const std::vector<MeshBatch>& batches) {
        for (const MeshBatch& batch : batches)
            plan.stats.triangles +=
                static_cast<int>(batch.mesh->triangleCount() * batch.instanceCount);
    };
    countTriangles(plan.opaque);
    countTriangles(plan.transparent);
    for (const ModelViewPlan& view : plan.views) {
        countTriangles(view.opaque);
        countTriangles(view.transparent);
    }
    // Each quad counts as two triangles, including those from Triangles2D whose second half is
    // empty.
    plan.stats.triangles +=
        2 * static_cast<int>(plan.effectVertices.size() / 4 + plan.vertices2D.size() / 4);
}

void FramePlanner::PlanModelView(const ModelView2D& item, const Rect& visible,
                                 const RenderList& list, const PlannerResources& resources,
                                 FramePlan& plan) {
    // The view is found by name, and disabled cameras are passed over. If none matches, or no
    // whole pixel would show, the method returns before it adds an entry, so plan.views holds no
    // empty views.
    const auto scene = std::find_if(list.views.begin(), list.views.end(), [&](const auto& view) {
        return view.name == item.view && view.camera.enabled;
    });
    if (scene == list.views.end() || item.rect.width <= 0.0f || item.rect.height <= 0.0f) return;
    const Rect shown = item.rect.Intersect(visible);
    if (PixelsOf(shown).z <= 0 || PixelsOf(shown).w <= 0) return;

    ModelViewPlan& view = plan.views.emplace_back();
    view.name = item.view;
    // Records how many 2D batches come before this view, which gives its place in the layering.
    view.after2D = static_cast<uint32_t>(plan.batches2D.size());
    // The viewport takes the full element and the scissor its visible part, so a half-hidden view
    // is cropped and not squeezed. An element 200 wide with 150 showing keeps a viewport of 200,
    // and the aspect comes from its full size too.
    view.viewport = PixelsOf(item.rect);
    view.scissor = PixelsOf(shown);
    const RenderCamera& camera = scene->camera;
    const glm::mat4 viewMatrix = camera.ViewMatrix();
    view.viewProjection = camera.ProjectionMatrix(item.rect.width / item.rect.height) * viewMatrix;
    view.cameraPosition = camera.position();
    view.ambient = scene->ambient;
    if (scene->sun) {
        const float length = glm::length(scene->sun->direction);
        view.hasSun = true;
        view.sunDirection =
            length > 0.0f ? scene->sun->direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
        view.sunColor = scene->sun->color * scene->sun->intensity;
    }
    // Unlike PlanLights, this neither culls nor sorts: the first kMaxPointLights usable lights in
    // list order are taken.
    for (const PointLight& light : scene->pointLights) {
        if (light.range <= 0.0f || light.intensity <= 0.0f) continue;
        if (view.pointLights.size() < static_cast<size_t>(kMaxPointLights))
            view.pointLights.push_back(light);
    }
    // A separate buffer keeps the world's cullables intact. The instances themselves go to the end
    // of the shared plan.instances, so the view's batches index the same array as the world's.
    GatherCullables(scene->meshes, viewCullables_);
    PlanMeshes(scene->meshes, viewCullables_, viewMatrix, view.viewProjection, view.cameraPosition,
               resources, plan, view.opaque, view.transparent);
    batchFloor_ = plan.batches2D.size();  // later 2D items draw over the view
}

}  // namespace engine
