#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "FontFixture.h"
#include "engine/render/FramePlanner.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

Quad2D QuadAt(Rect rect, std::shared_ptr<const PixelImage> image = nullptr) {
    Quad2D quad;
    quad.rect = rect;
    quad.image = std::move(image);
    return quad;
}

// A camera at (0, 2, -10) looking along +Z at a 1280 x 720 framebuffer.
class PlannerTest : public ::testing::Test {
protected:
    // The resources hold plain pointers to textures and an atlas that the fixture owns, so those
    // members have to live as long as the planning does.
    void SetUp() override {
        RenderCamera camera;
        camera.cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, -10));
        // With the camera at z = -10 the far plane lies at z = 490, which is why the culling
        // test's box at z = 600 is out of view.
        camera.farClip = 500.0f;
        list.cameras.push_back(camera);
        resources.white = white.get();
        resources.particleDot = dot.get();
        resources.atlas = &atlas;
        resources.defaultFont = test::GameFont();
    }

    // Without a mesh of its own, a box uses the fixture's shared one; tests recognise its batch by
    // that pointer.
    void AddBox(glm::vec3 position, Material material = {},
                std::shared_ptr<const Mesh> mesh = nullptr) {
        list.meshes.push_back(
            {mesh ? mesh : box, glm::translate(glm::mat4(1.0f), position), std::move(material)});
    }

    // Returns the same object every time, so a reference kept from an earlier call shows the
    // newest plan.
    const FramePlan& Plan() {
        planner.Plan(list, {1280, 720}, resources, shadows, plan);
        return plan;
    }

    std::shared_ptr<Texture> white = Texture::Solid(1, 1, {255, 255, 255, 255});
    std::shared_ptr<Texture> dot = Texture::Solid(2, 2, {255, 255, 255, 128});
    std::shared_ptr<const Mesh> box = MakeBox();
    GlyphAtlas atlas;
    PlannerResources resources;
    ShadowSettings shadows;
    RenderList list;
    FramePlanner planner;
    FramePlan plan;
};

}  // namespace

// One box is in view and each of the other three fails for a different reason, so a missing check
// shows up in the counts.
TEST_F(PlannerTest, MeshesOutsideTheViewAreCulled) {
    AddBox({0, 2, 0});     // ahead
    AddBox({0, 2, -20});   // behind the camera
    AddBox({300, 2, 10});  // far off to the side
    AddBox({0, 2, 600});   // beyond the far plane
    const FramePlan& p = Plan();
    EXPECT_EQ(p.stats.meshesDrawn, 1);
    EXPECT_EQ(p.stats.meshesCulled, 3);
    ASSERT_EQ(p.instances.size(), 1u);
    EXPECT_EQ(glm::vec3(p.instances[0].model[3]), glm::vec3(0, 2, 0));
}

TEST_F(PlannerTest, EqualMeshesAndMaterialsBecomeOneInstancedBatch) {
    Material red;
    red.color = {1, 0, 0, 1};
    Material textured;
    textured.texture = Texture::Solid(2, 2, {0, 255, 0, 255});
    // Odd numbers are red and even ones white, which makes five of each, interleaved so that
    // batching cannot rely on neighbours being equal.
    for (int i = 0; i < 10; ++i)
        AddBox({static_cast<float>(i) - 5.0f, 2, 5}, i % 2 ? red : Material{});
    AddBox({0, 2, 8}, textured);
    AddBox({1, 2, 8}, {}, MakeSphere());
    const FramePlan& p = Plan();
    ASSERT_EQ(p.opaque.size(), 3u) << "boxes of any colour, the textured box, the sphere";
    size_t boxes = 0;
    for (const MeshBatch& batch : p.opaque) {
        if (batch.mesh == box.get() && batch.texture == white.get()) boxes = batch.instanceCount;
    }
    EXPECT_EQ(boxes, 10u);
    // Colours travel per instance, so red and white boxes share the batch.
    int reds = 0;
    for (const InstanceData& instance : p.instances)
        reds += instance.color == glm::vec4(1, 0, 0, 1) ? 1 : 0;
    EXPECT_EQ(reds, 5);
    // The three opaque batches cost one draw each, however many instances they hold.
    EXPECT_EQ(p.stats.drawCalls, 1 /* sky */ + 3);
    // Ten plain boxes and the textured one make 11 boxes of 12 triangles; the sphere adds its own
    // count.
    EXPECT_EQ(p.stats.triangles, 11 * 12 + static_cast<int>(MakeSphere()->triangleCount()));
}

// Blending depends on what is already behind a surface, so the order of drawing matters here. The
// boxes are added at z = 5, 30 and 15 to make sure the planner sorts them.
TEST_F(PlannerTest, BlendedMeshesAreDrawnFarToNear) {
    Material glass;
    glass.blend = BlendMode::Alpha;
    glass.color = {1, 1, 1, 0.5f};
    AddBox({0, 2, 5}, glass);
    AddBox({0, 2, 30}, glass);
    AddBox({0, 2, 15}, glass);
    // Must go to the opaque list and leave the blended batch at three instances.
    AddBox({3, 2, 3});  // opaque
    const FramePlan& p = Plan();
    // One instanced draw keeps its instances' order, so far to near still holds.
    ASSERT_EQ(p.transparent.size(), 1u);
    std::vector<float> distances;
    const MeshBatch& batch = p.transparent[0];
    // firstInstance is an offset into the instance array that all batches share.
    for (uint32_t i = 0; i < batch.instanceCount; ++i) {
        distances.push_back(p.instances[batch.firstInstance + i].model[3].z);
    }
    EXPECT_EQ(distances, (std::vector<float>{30, 15, 5}));
    EXPECT_EQ(p.opaque.size(), 1u);
}

TEST_F(PlannerTest, TheNearestEightPointLightsInViewAreKept) {
    for (int i = 0; i < 12; ++i)
        list.pointLights.push_back({{0, 2, static_cast<float>(i * 10)}, {1, 1, 1}, 2, 3});
    // This light is 30 units from the camera at z = -10, closer than the one at z = 30, which is
    // 40 away. Sorting by distance without testing the view would let it push a visible light out.
    list.pointLights.push_back(
        {{0, 2, -40}, {1, 0, 0}, 2, 3});  // behind the camera, out of reach of the view
    const FramePlan& p = Plan();
    // The lights at z = 0 to 70 are kept, nearest first.
    ASSERT_EQ(p.pointLights.size(), static_cast<size_t>(kMaxPointLights));
    for (size_t i = 0; i < p.pointLights.size(); ++i)
        EXPECT_EQ(p.pointLights[i].position.z, 10.0f * i);
}

TEST_F(PlannerTest, ShadowCastersIncludeObjectsOutsideTheViewBetweenItAndTheSun) {
    DirectionalLight sun;
    sun.direction = {0, -1, 1};  // from high behind the camera
    list.sun = sun;
    AddBox({0, 2, 5});
    // Above and behind the camera: unseen, but its shadow falls into the view.
    AddBox({0, 14, -18});
    const FramePlan& p = Plan();
    EXPECT_EQ(p.stats.meshesDrawn, 1);
    ASSERT_TRUE(p.shadow.enabled);
    // The box behind the camera counts as a caster but not as a drawn mesh, so the two lists have
    // to be culled separately.
    EXPECT_EQ(p.stats.shadowCasters, 2);
    ASSERT_EQ(p.shadow.casters.size(), 1u);
    EXPECT_EQ(p.shadow.casters[0].instanceCount, 2u);
    // Both lie inside the light's clip volume.
    for (const InstanceData& instance : p.instances) {
        const glm::vec4 clip = p.shadow.lightViewProjection * instance.model[3];
        EXPECT_LE(std::abs(clip.x / clip.w), 1.0f);
        EXPECT_LE(std::abs(clip.y / clip.w), 1.0f);
        EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
    }
    EXPECT_EQ(p.stats.drawCalls, 1 /* sky */ + 1 /* shadow */ + 1);

    // From here on each check plans again with one setting changed; `p` refers to the same plan
    // and is not used any more.
    shadows.mode = ShadowMode::Off;
    EXPECT_FALSE(Plan().shadow.enabled);
    shadows.mode = ShadowMode::Blob;
    EXPECT_FALSE(Plan().shadow.enabled) << "blobs instead of the map";
    shadows.mode = ShadowMode::Map;
    list.sun->castShadows = false;
    EXPECT_FALSE(Plan().shadow.enabled);
}

// The same list is planned in both modes, to show that map and blobs exclude each other.
TEST_F(PlannerTest, BlobShadowsLieFlatOnTheGroundOnlyInBlobMode) {
    list.sun = DirectionalLight{};
    AddBox({0, 2, 5});
    list.blobShadows.push_back({{1, 0, 5}, 0.5f, 0.6f});
    list.blobShadows.push_back({{1, 0, -40}, 0.5f, 0.6f});  // behind the camera
    // Relies on the default ShadowSettings not being in blob mode.
    EXPECT_EQ(Plan().stats.blobShadows, 0) << "the shadow map mode draws no blobs";

    shadows.mode = ShadowMode::Blob;
    const FramePlan& p = Plan();
    EXPECT_FALSE(p.shadow.enabled);
    ASSERT_EQ(p.stats.blobShadows, 1);
    ASSERT_EQ(p.effects.size(), 1u);
    EXPECT_EQ(p.effects[0].blend, BlendMode::Alpha);
    for (int corner = 0; corner < 4; ++corner) {
        const EffectVertex& vertex = p.effectVertices[corner];
        // The blob was placed at y = 0; the small lift keeps it from flickering against the ground
        // at the same depth.
        EXPECT_NEAR(vertex.position.y, 0.03f, 1e-5f) << "just above the ground";
        // With its centre at x = 1 and a radius of 0.5, the corners lie at x = 0.5 and 1.5.
        EXPECT_NEAR(std::abs(vertex.position.x - 1.0f), 0.5f, 1e-5f);
        EXPECT_EQ(vertex.color, glm::vec4(0, 0, 0, 0.6f));
    }
    EXPECT_EQ(p.stats.drawCalls, 1 /* sky */ + 1 /* box */ + 1 /* blobs */);
}

// If the size of a shadow texel changed with the view direction, shadow edges would shimmer
// whenever the camera turned.
TEST_F(PlannerTest, ShadowBoxDoesNotChangeSizeAsTheCameraTurns) {
    list.sun = DirectionalLight{};
    AddBox({0, 2, 5});
    // Copied as a plain number, because the next Plan() overwrites the plan it came from.
    const float first = Plan().shadow.texelWorldSize;
    list.cameras[0].cameraToWorld =
        glm::rotate(list.cameras[0].cameraToWorld, 1.1f, glm::vec3(0, 1, 0));
    // The turn points the camera mostly towards +X, so this box lies in front of it.
    AddBox({10, 2, -8});
    EXPECT_FLOAT_EQ(Plan().shadow.texelWorldSize, first);
}

TEST_F(PlannerTest, WithoutAnEnabledCameraOnlyThe2DLayerIsPlanned) {
    list.cameras[0].enabled = false;
    AddBox({0, 2, 0});
    list.overlay.Add(QuadAt({10, 10, 50, 50}));
    const FramePlan& p = Plan();
    EXPECT_FALSE(p.drawWorld);
    EXPECT_TRUE(p.opaque.empty());
    EXPECT_EQ(p.batches2D.size(), 1u);
    // The single draw is the 2D batch; without a world there is no sky draw either.
    EXPECT_EQ(p.stats.drawCalls, 1);
}

TEST_F(PlannerTest, ParticlesBecomeQuadsFacingTheCamera) {
    ParticleSettings settings;
    // No steady emission and one burst of three at time 0 give an exact count. Fixed size and zero
    // speed keep the quads predictable.
    settings.emissionRate = 0.0f;
    settings.bursts = {{0.0f, 3}};
    settings.startSize = {2.0f, 2.0f};
    settings.startSpeed = {0.0f, 0.0f};
    ParticleEmitter emitter(settings);
    emitter.Play();
    ParticleBudget budget;
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 5));
    // A step of zero time is enough to fire the burst that is due at time 0.
    emitter.Simulate(0.0f, pose, budget);
    // The list holds a plain pointer, so the emitter has to outlive the planning.
    list.particles.push_back({&emitter, pose});
    const FramePlan& p = Plan();
    ASSERT_EQ(p.stats.particles, 3);
    ASSERT_EQ(p.effects.size(), 1u);
    EXPECT_EQ(p.effects[0].texture, dot.get()) << "the soft dot when the system has no texture";
    EXPECT_EQ(p.effects[0].quadCount, 3u);
    const glm::vec3 a = p.effectVertices[0].position;
    const glm::vec3 b = p.effectVertices[1].position;
    const glm::vec3 c = p.effectVertices[2].position;
    // Neighbouring corners are one side apart, which is the particle size of 2.
    EXPECT_NEAR(glm::distance(a, b), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(b - a, glm::vec3(0, 0, 1)), 0.0f, 1e-5f)
        << "the quad faces the camera (+Z view)";
    EXPECT_NEAR(glm::dot(c - b, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST_F(PlannerTest, LinesBecomeOneQuadPerSegmentWithTheirWidths) {
    LineStrip line;
    line.points = {{-2, 2, 5}, {0, 2, 5}, {2, 2, 5}};
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    list.lines.push_back(line);
    list.lines.push_back(LineStrip{{{0, 0, 0}}});  // one point: nothing to draw
    const FramePlan& p = Plan();
    EXPECT_EQ(p.stats.lineSegments, 2);
    // Three points make two segments of four vertices each; the strip with a single point adds
    // none.
    ASSERT_EQ(p.effectVertices.size(), 8u);
    // First corner pair spans the start width, the last the end width, across the line.
    EXPECT_NEAR(glm::distance(p.effectVertices[0].position, p.effectVertices[3].position), 0.2f,
                1e-4f);
    // Vertices 4 to 7 belong to the second segment, and 5 and 6 are the pair at its far end.
    EXPECT_NEAR(glm::distance(p.effectVertices[5].position, p.effectVertices[6].position), 0.6f,
                1e-4f);
    EXPECT_NEAR(p.effectVertices[0].position.x, -2.0f, 1e-5f);
}

TEST_F(PlannerTest, TwoDimensionalItemsKeepSubmissionOrderAndClip) {
    // An image of its own forces a new batch, which splits the plain quads before and after it.
    auto icon = std::make_shared<PixelImage>(4, 4, glm::u8vec4{255, 0, 0, 255});
    list.overlay.Add(QuadAt({0, 0, 100, 100}));
    list.overlay.Add(QuadAt({20, 20, 10, 10}, icon));
    Quad2D clipped = QuadAt({100, 100, 200, 200});
    clipped.clip = Rect{150, 150, 20, 30};
    list.overlay.Add(clipped);
    Quad2D hidden = QuadAt({0, 0, 10, 10});
    hidden.clip = Rect{500, 500, 10, 10};  // the quad lies outside its clip
    list.overlay.Add(hidden);
    list.overlay.Add(QuadAt({-50, -50, 10, 10}));  // off screen
    const FramePlan& p = Plan();
    // Of five quads, the one outside its clip and the one off screen are dropped. The rest need a
    // batch each: plain, icon, and plain with a clip.
    ASSERT_EQ(p.batches2D.size(), 3u);
    EXPECT_EQ(p.batches2D[0].texture, white.get());
    ASSERT_NE(p.batches2D[1].texture, nullptr);
    // Comparing the data pointers proves that the pixels are shared and not copied.
    EXPECT_EQ(p.batches2D[1].texture->pixels().data(), icon->rgba.data())
        << "the icon's texture samples the icon's own pixels";
    EXPECT_TRUE(p.batches2D[2].clipped);
    EXPECT_EQ(p.batches2D[2].scissor, glm::ivec4(150, 150, 20, 30));
    EXPECT_EQ(p.stats.quads2D, 3);
}

TEST_F(PlannerTest, LaterLayersAreDrawnOverTheOverlayInTheirOrder) {
    list.overlay.Add(QuadAt({0, 0, 10, 10}));
    DrawList2D first;
    first.Add(QuadAt({100, 0, 10, 10}));
    first.Add(QuadAt({200, 0, 10, 10}));
    DrawList2D second;
    second.Add(QuadAt({300, 0, 10, 10}));
    const DrawList2D* layers[] = {&first, &second};
    // Called directly because the fixture's Plan() passes no extra layers.
    planner.Plan(list, {1280, 720}, resources, shadows, plan, layers);
    ASSERT_EQ(plan.vertices2D.size(), 16u);
    // Vertex quad * 4 is the first corner of each quad. The x values 0, 100, 200, 300 follow the
    // overlay, then the first layer, then the second.
    for (int quad = 0; quad < 4; ++quad)
        EXPECT_EQ(plan.vertices2D[quad * 4].position.x, 100.0f * quad) << quad;
    EXPECT_EQ(plan.batches2D.size(), 1u) << "plain quads batch across the layers";
}

// The planner keeps a texture for each image between frames. The test follows two images, one
// dropped by all its holders and one still held by the list.
TEST_F(PlannerTest, EachImageDrawnKeepsOneTextureUntilNoListHoldsIt) {
    auto badge = std::make_shared<PixelImage>(2, 2, glm::u8vec4{0, 0, 255, 255});
    auto frame = std::make_shared<PixelImage>(2, 2, glm::u8vec4{0, 255, 0, 255});
    list.overlay.Add(QuadAt({0, 0, 10, 10}, badge));
    Triangles2D fill;
    fill.vertices = {{{0, 0}, {0, 0}}, {{10, 0}, {1, 0}}, {{0, 10}, {0, 1}}};
    fill.image = frame;
    list.overlay.Add(fill);
    list.overlay.Add(QuadAt({20, 0, 10, 10}, badge));
    Plan();
    // Badge, frame, badge needs three batches, since merging the two badge quads would change what
    // is drawn over what.
    ASSERT_EQ(plan.batches2D.size(), 3u);
    const Texture* badgeTexture = plan.batches2D[0].texture;
    EXPECT_EQ(plan.batches2D[2].texture, badgeTexture) << "one texture per image";
    EXPECT_EQ(plan.batches2D[1].texture->pixels().data(), frame->rgba.data());
    EXPECT_EQ(planner.imageTextures().size(), 2u);

    Plan();
    EXPECT_EQ(plan.batches2D[0].texture, badgeTexture) << "the next frame uploads nothing new";

    list.overlay.Clear();
    list.overlay.Add(QuadAt({0, 0, 10, 10}, badge));
    // This local item has its own reference to the image, so it has to let go as well before the
    // image can disappear.
    fill.image.reset();
    frame.reset();  // the frame's image is gone from every list and from its owner
    Plan();
    EXPECT_EQ(planner.imageTextures().size(), 1u);
    badge.reset();  // only the list holds the badge now: it is still drawn
    Plan();
    EXPECT_EQ(planner.imageTextures().size(), 1u);
    EXPECT_EQ(plan.batches2D[0].texture, badgeTexture);
}

TEST_F(PlannerTest, TrianglesTravelAsQuadsWithAnEmptySecondHalf) {
    Triangles2D fill;
    fill.vertices = {{{100, 100}, {0.5f, 0.5f}},
                     {{150, 100}, {1, 0.5f}},
                     {{100, 50}, {0.5f, 0}},
                     {{100, 100}, {0.5f, 0.5f}},
                     {{100, 50}, {0.5f, 0}},
                     {{60, 70}, {0, 0}},
                     {{1, 1}, {0, 0}}};  // an incomplete third triangle is ignored
    fill.color = {1, 0.5f, 0, 1};
    list.overlay.Add(fill);
    const FramePlan& p = Plan();
    // Two complete triangles become two quads of four vertices; the seventh source vertex is left
    // over.
    ASSERT_EQ(p.vertices2D.size(), 8u);
    EXPECT_EQ(p.stats.quads2D, 2);
    EXPECT_EQ(p.vertices2D[1].position, glm::vec2(150, 100));
    EXPECT_EQ(p.vertices2D[3].position, p.vertices2D[2].position)
        << "the quad's second triangle has no area";
    // Index 5 is the second vertex of the second quad, which is source vertex 4 at 100, 50.
    EXPECT_EQ(p.vertices2D[5].uv, glm::vec2(0.5f, 0));
    EXPECT_EQ(p.batches2D.size(), 1u);
}

TEST_F(PlannerTest, QuadTransformRotatesAndScalesAboutThePivot) {
    Quad2D quad = QuadAt({0, 0, 100, 50});
    // The pivot 50, 25 is the middle of the quad and lands at 640, 360.
    quad.transform = MakeTransform2D({640, 360}, glm::radians(90.0f), {2, 1}, {50, 25});
    list.overlay.Add(quad);
    const FramePlan& p = Plan();
    ASSERT_EQ(p.vertices2D.size(), 4u);
    // The top-left corner sits 100 px left and 25 px up of the pivot after scaling;
    // a quarter turn clockwise (y down) puts it 100 px up and 25 px right.
    EXPECT_NEAR(p.vertices2D[0].position.x, 640.0f + 25.0f, 1e-3f);
    EXPECT_NEAR(p.vertices2D[0].position.y, 360.0f - 100.0f, 1e-3f);
}

TEST_F(PlannerTest, TextBecomesGlyphQuadsFromTheAtlas) {
    Text2D text;
    text.text = "拳力 AB";
    text.box = {100, 100, 400, 100};
    text.style.size = 32.0f;
    list.overlay.Add(text);
    const FramePlan& p = Plan();
    // Two Chinese characters, A and B make four quads, counted by character and not by UTF-8 byte.
    EXPECT_EQ(p.stats.quads2D, 4) << "the space draws nothing";
    ASSERT_EQ(p.batches2D.size(), 1u);
    EXPECT_EQ(p.batches2D[0].texture->format(), TextureFormat::Alpha8);
    for (const Vertex2D& vertex : p.vertices2D) {
        // The box starts at x = 100 and is 400 wide, so glyphs have to stay between 100 and 500.
        EXPECT_GE(vertex.position.x, 100.0f);
        EXPECT_LE(vertex.position.x, 500.0f);
        EXPECT_EQ(vertex.position.x, std::round(vertex.position.x))
            << "1:1 glyphs sit on whole pixels";
    }
    EXPECT_EQ(atlas.glyphCount(), 4u) << "spaces are never rasterised";

    // An outline and a shadow draw behind the text: 8 + 1 copies more.
    list.overlay.Clear();
    text.outline = 2.0f;
    text.shadowOffset = {2, 2};
    list.overlay.Add(text);
    // Each glyph is drawn 8 times for the outline, once for the shadow and once for itself, so 4
    // glyphs give 40 quads.
    EXPECT_EQ(Plan().stats.quads2D, 4 * 10);
}

// A missing font must lead to no quads, not to a crash.
TEST_F(PlannerTest, TextWithoutAFontIsSkipped) {
    resources.defaultFont = nullptr;
    Text2D text;
    text.text = "Brawn City";
    list.overlay.Add(text);
    EXPECT_EQ(Plan().stats.quads2D, 0);
}

TEST_F(PlannerTest, InstancesOfABatchKeepTheListsOrder) {
    Material textured;
    textured.texture = Texture::Solid(2, 2, {0, 255, 0, 255});
    // Made once and shared, so that all three spheres refer to the same mesh and can form one
    // batch.
    const std::shared_ptr<const Mesh> sphere = MakeSphere();
    // Boxes, spheres and textured boxes interleaved; each batch lists its own in list order.
    for (int i = 0; i < 9; ++i) {
        const glm::vec3 at(static_cast<float>(i) - 4.0f, 2, 5);
        if (i % 3 == 0) AddBox(at);
        if (i % 3 == 1) AddBox(at, {}, sphere);
        if (i % 3 == 2) AddBox(at, textured);
    }
    const FramePlan& p = Plan();
    ASSERT_EQ(p.opaque.size(), 3u);
    for (const MeshBatch& batch : p.opaque) {
        ASSERT_EQ(batch.instanceCount, 3u);
        std::vector<float> xs;
        for (uint32_t k = 0; k < batch.instanceCount; ++k)
            xs.push_back(p.instances[batch.firstInstance + k].model[3].x);
        const float first = xs[0];
        // With every third item in the same batch, x grows by 3: the plain boxes are at -4, -1 and
        // 2.
        EXPECT_EQ(xs, (std::vector<float>{first, first + 3, first + 6}));
    }
}

// A drawn box that also casts appears twice in the instance array. The test pairs the two entries
// by model matrix and checks that the remaining data agrees, which would fail if data were taken
// from the wrong box.
TEST_F(PlannerTest, CastersTheCameraDrawsCastWithTheirOwnInstanceData) {
    DirectionalLight sun;
    sun.direction = {0, -1, 1};
    list.sun = sun;
    Material textured;
    textured.texture = Texture::Solid(2, 2, {0, 255, 0, 255});
    // Turned and stretched boxes, so each instance's normal matrix is its own; the textured
    // ones sort ahead of the list's order, the last is unseen behind the camera.
    for (int i = 0; i < 6; ++i) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(i * 2.0f - 5.0f, 2, 6));
        m = glm::rotate(m, glm::radians(20.0f * i), glm::vec3(0, 1, 0));
        m = glm::scale(m, glm::vec3(1.0f + i, 1.0f, 0.5f));
        // Added directly because AddBox can only move a box, not turn or stretch it.
        list.meshes.push_back({box, m, i % 2 ? textured : Material{}});
    }
    AddBox({0, 14, -18});
    const FramePlan& p = Plan();
    ASSERT_EQ(p.stats.meshesDrawn, 6);
    ASSERT_EQ(p.stats.shadowCasters, 7);
    // All seven casters are in this one batch although the boxes use two materials.
    const MeshBatch& casters = p.shadow.casters.at(0);
    ASSERT_EQ(casters.instanceCount, 7u);
    int matched = 0;
    for (uint32_t k = 0; k < casters.instanceCount; ++k) {
        const InstanceData& cast = p.instances[casters.firstInstance + k];
        for (uint32_t d = 0; d < 6; ++d) {
            // Relies on the six instances drawn by the camera coming first in the array.
            const InstanceData& drawn = p.instances[d];
            // Every box has a different position, so a caster matches at most one drawn box and
            // six matches mean that none is missing or doubled.
            if (drawn.model != cast.model) continue;
            ++matched;
            for (int c = 0; c < 3; ++c) EXPECT_EQ(drawn.normalMatrix[c], cast.normalMatrix[c]);
            EXPECT_EQ(drawn.color, cast.color);
        }
    }
    EXPECT_EQ(matched, 6) << "every drawn box casts once, with its own matrix";
    // Casters keep the list's order: the unseen box was added last.
    EXPECT_EQ(glm::vec3(p.instances[casters.firstInstance + 6].model[3]), glm::vec3(0, 14, -18));
    // Plain and textured boxes alternate in the list, so this would fail if the casters took over
    // the camera's grouping by texture.
    for (uint32_t k = 0; k < 6; ++k)
        EXPECT_EQ(p.instances[casters.firstInstance + k].model, list.meshes[k].localToWorld);
}
