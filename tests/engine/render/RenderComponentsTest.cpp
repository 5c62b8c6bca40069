/*
 * Runs whole engine frames with the renderer on a null device and inspects what each frame leaves
 * behind. Tests build objects, change component fields and then call Frame, which turns the state
 * of the scene into a render list. Results are read from that list, or from the plan and
 * statistics of the renderer service, instead of from pixels. Frame returns a reference to the
 * system's last list, so a test reads it before it runs the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kGameFont = "fonts/BrawnSans.ttf";

// An engine with the renderer on the null device, content from the repository.
class RenderComponents : public ::testing::Test {
protected:
    // The content root comes first, so that the relative font path in the settings can be resolved
    // under it once the renderer is installed.
    RenderComponents() {
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        RendererSettings settings;
        settings.defaultFont = kGameFont;
        system = &InstallRenderer(engine, CreateNullDevice(), settings);
    }

    // Depth decides between enabled cameras: the higher one takes over the world view.
    Camera* AddCamera(const char* name, float depth, glm::vec3 position) {
        GameObject* object = engine.CreateGameObject(name);
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }

    // Changes made before the call show in the returned list; later ones need another frame.
    const RenderList& Frame() {
        engine.RunFrame(kFrame);
        return system->lastList();
    }

    Engine engine;
    RenderSystem* system = nullptr;
};

}  // namespace

TEST_F(RenderComponents, InstallProvidesServicesAndTheGameFont) {
    EXPECT_EQ(engine.Service<RenderSystem>(), system);
    ASSERT_NE(engine.Service<Renderer>(), nullptr);
    ASSERT_NE(engine.Service<Renderer>()->defaultFont(), nullptr) << kGameFont;
    // A Chinese character is asked for because a font with Latin letters alone would pass the null
    // check above.
    EXPECT_TRUE(engine.Service<Renderer>()->defaultFont()->HasGlyph(U'城'));
}

TEST_F(RenderComponents, ACutInCameraTakesOverAndHandsBack) {
    Camera* main = AddCamera("Main Camera", 0.0f, {0, 5, -10});
    Camera* cutIn = AddCamera("Cut-in", 5.0f, {20, 3, 0});
    // The cut-in starts disabled, so the first frame shows the main camera winning by default and
    // not by depth.
    cutIn->SetEnabled(false);
    Frame();
    EXPECT_EQ(system->WorldCamera(), main);
    // WorldCamera tells which camera was chosen, the plan's position whether the frame was really
    // set up from it.
    EXPECT_EQ(engine.Service<Renderer>()->lastPlan().cameraPosition, glm::vec3(0, 5, -10));

    cutIn->SetEnabled(true);
    Frame();
    EXPECT_EQ(system->WorldCamera(), cutIn);
    EXPECT_EQ(engine.Service<Renderer>()->lastPlan().cameraPosition, glm::vec3(20, 3, 0));

    // This time the whole object is switched off while its camera stays enabled, so the hand-back
    // must respect both switches.
    cutIn->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(system->WorldCamera(), main);
    EXPECT_EQ(engine.Service<Renderer>()->lastPlan().cameraPosition, glm::vec3(0, 5, -10));
}

TEST_F(RenderComponents, MeshRenderersDrawWhileVisibleEnabledAndActive) {
    AddCamera("Main Camera", 0.0f, {0, 2, -10});
    GameObject* object = engine.CreateGameObject("crate");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->meshName = "Box";
    renderer->material.color = {0.8f, 0.6f, 0.3f, 1.0f};
    object->transform().SetPosition({0, 1, 3});
    // An assertion, since the next lines index the list.
    ASSERT_EQ(Frame().meshes.size(), 1u);
    EXPECT_EQ(system->lastList().meshes[0].mesh, system->FindPrimitive("Box"))
        << "primitives are shared";
    EXPECT_EQ(glm::vec3(system->lastList().meshes[0].localToWorld[3]), glm::vec3(0, 1, 3));

    // Visible, enabled and active are switched off one at a time and restored in between, which
    // proves that each hides the mesh alone.
    renderer->visible = false;
    EXPECT_TRUE(Frame().meshes.empty());
    renderer->visible = true;
    renderer->SetEnabled(false);
    EXPECT_TRUE(Frame().meshes.empty());
    renderer->SetEnabled(true);
    object->SetActive(false);
    EXPECT_TRUE(Frame().meshes.empty());
    object->SetActive(true);
    EXPECT_EQ(Frame().meshes.size(), 1u);
    engine.Destroy(object);
    // One frame passes before the check, so the test does not depend on whether a destroyed object
    // leaves at once or at the end of a frame.
    Frame();
    EXPECT_TRUE(Frame().meshes.empty());
}

TEST_F(RenderComponents, TheMeshListFollowsChangesBetweenFrames) {
    AddCamera("Main Camera", 0.0f, {0, 2, -10});
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        GameObject* object = engine.CreateGameObject("part");
        object->transform().SetPosition({static_cast<float>(i), 1, 3});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->meshName = "Box";
        renderers.push_back(renderer);
    }
    ASSERT_EQ(Frame().meshes.size(), 3u);

    // Between two frames one renderer is hidden, one gets another mesh and colour, and one is
    // moved. A list that is reused from the last frame has to pick up all of it.
    renderers[0]->visible = false;
    // The name is cleared before a mesh is set directly, so that it has no say in which mesh is
    // drawn.
    renderers[1]->meshName.clear();
    renderers[1]->mesh = system->FindPrimitive("Sphere");
    renderers[1]->material.color = {0.2f, 0.4f, 0.6f, 1.0f};
    renderers[2]->transform().SetPosition({5, 1, 3});
    const RenderList& list = Frame();
    // The remaining entries close up and keep creation order: index 0 is now renderer 1 and index
    // 1 is renderer 2, which still has the default white.
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].mesh, system->FindPrimitive("Sphere"));
    EXPECT_EQ(list.meshes[0].material.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(glm::vec3(list.meshes[0].localToWorld[3]), glm::vec3(1, 1, 3));
    EXPECT_EQ(list.meshes[1].mesh, system->FindPrimitive("Box"));
    EXPECT_EQ(list.meshes[1].material.color, glm::vec4(1.0f));
    EXPECT_EQ(glm::vec3(list.meshes[1].localToWorld[3]), glm::vec3(5, 1, 3));

    renderers[0]->visible = true;
    ASSERT_EQ(Frame().meshes.size(), 3u);
    // The renderer shown again returns to its first place; it is not appended at the end.
    EXPECT_EQ(system->lastList().meshes[0].mesh, system->FindPrimitive("Box"));
    EXPECT_EQ(system->lastList().meshes[1].mesh, system->FindPrimitive("Sphere"));
    engine.Destroy(&renderers[1]->gameObject());
    Frame();
    ASSERT_EQ(Frame().meshes.size(), 2u);
    // With the middle one gone, index 1 is the box at x = 5, which shows that the right entry was
    // removed.
    EXPECT_EQ(glm::vec3(system->lastList().meshes[1].localToWorld[3]), glm::vec3(5, 1, 3));
}

TEST_F(RenderComponents, AMovedRendererIsCulledWhereItIsNow) {
    AddCamera("Main Camera", 0.0f, {0, 2, -10});
    // Only the holder is ever moved. The box keeps its local position, so culling has to notice a
    // change further up the hierarchy.
    GameObject* holder = engine.CreateGameObject("holder");
    GameObject* object = engine.CreateGameObject("crate", holder);
    object->AddComponent<MeshRenderer>()->meshName = "Box";
    const Renderer& renderer = *engine.Service<Renderer>();
    struct Step {
        glm::vec3 holderAt;
        int drawn;
    };
    // Moving the parent moves the box: behind the camera, ahead again, far off to the side.
    for (const Step& step : {Step{{0, 1, 3}, 1}, Step{{0, 1, -30}, 0}, Step{{0, 1, 3}, 1},
                             Step{{400, 1, 3}, 0}}) {
        holder->transform().SetPosition(step.holderAt);
        Frame();
        EXPECT_EQ(renderer.lastStats().meshesDrawn, step.drawn) << step.holderAt.z;
        // There is one mesh in the scene, so it is either drawn or culled and the two counts add
        // up to 1.
        EXPECT_EQ(renderer.lastStats().meshesCulled, 1 - step.drawn) << step.holderAt.z;
    }
}

TEST_F(RenderComponents, LightsSwitchOnAndOffAndTheSunFollowsItsTransform) {
    GameObject* sunObject = engine.CreateGameObject("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 1.2f;
    // The vector is not of unit length on purpose: the list must hold its normalised form, about
    // (0, -0.707, 0.707).
    sunObject->transform().SetForward({0, -1, 1});
    GameObject* gun = engine.CreateGameObject("gunLight");
    gun->transform().SetPosition({3, 1, 0});
    // The type is left at its default, and the light is expected among the point lights.
    auto* flash = gun->AddComponent<Light>();
    flash->intensity = 4.0f;
    flash->range = 6.0f;
    flash->SetEnabled(false);

    // The sun has its own optional slot, so a directional light must not turn up among the point
    // lights.
    const RenderList& off = Frame();
    ASSERT_TRUE(off.sun.has_value());
    EXPECT_NEAR(glm::distance(off.sun->direction, glm::normalize(glm::vec3(0, -1, 1))), 0.0f,
                1e-5f);
    EXPECT_FLOAT_EQ(off.sun->intensity, 1.2f);
    EXPECT_TRUE(off.pointLights.empty());

    flash->SetEnabled(true);
    const RenderList& on = Frame();
    ASSERT_EQ(on.pointLights.size(), 1u);
    EXPECT_EQ(on.pointLights[0].position, glm::vec3(3, 1, 0));
    EXPECT_FLOAT_EQ(on.pointLights[0].range, 6.0f);
}

TEST_F(RenderComponents, ParticleSystemPlaysOnActivationInScaledTimeAndClearsOnDeactivation) {
    GameObject* effect = engine.CreateGameObject("Effect2");
    // The object is switched off before the component is added, so adding it cannot start
    // playback.
    effect->SetActive(false);
    auto* particles = effect->AddComponent<ParticleSystem>();
    particles->settings().emissionRate = 60.0f;
    particles->settings().startLifetime = {5.0f, 5.0f};
    Frame();
    EXPECT_FALSE(particles->isPlaying()) << "an inactive effect object waits";

    effect->SetActive(true);
    // No frame runs in between: activation itself starts the system.
    EXPECT_TRUE(particles->isPlaying());
    for (int i = 0; i < 30; ++i) Frame();
    // 30 frames of 1/60 s at 60 per second give 30. One particle of slack is allowed because 1/60
    // is not exact in binary, and a 5 s lifetime rules out deaths.
    EXPECT_NEAR(static_cast<double>(particles->particleCount()), 30.0, 1.0);
    // The list holds one entry per system, not one per particle.
    EXPECT_EQ(system->lastList().particles.size(), 1u);

    engine.time().timeScale = 0.0f;
    const size_t frozen = particles->particleCount();
    // Frames still run at time scale 0, so a system that used unscaled time would gain about 10
    // particles here.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(particles->particleCount(), frozen) << "paused game, paused particles";
    engine.time().timeScale = 1.0f;

    effect->SetActive(false);
    // Checked without another frame, because deactivation has to clear the particles at once.
    EXPECT_EQ(particles->particleCount(), 0u);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(RenderComponents, ParticleBudgetBoundsAllSystemsTogether) {
    engine.Service<Renderer>()->particleBudget().SetCapacity(100);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 3; ++i) {
        auto* particles = engine.CreateGameObject("burst")->AddComponent<ParticleSystem>();
        particles->settings().emissionRate = 0.0f;
        // Three bursts of 60 ask for 180. With room for 100, exactly 80 are refused; how the 100
        // are split between the systems is left open.
        particles->settings().bursts = {{0.0f, 60}};
        particles->settings().startLifetime = {10.0f, 10.0f};
        systems.push_back(particles);
    }
    Frame();
    size_t total = 0;
    for (ParticleSystem* particles : systems) total += particles->particleCount();
    EXPECT_EQ(total, 100u);
    EXPECT_EQ(engine.Service<Renderer>()->particleBudget().refused(), 80);
}

TEST_F(RenderComponents, LineRendererPointsInWorldOrObjectSpace) {
    GameObject* gun = engine.CreateGameObject("gun");
    gun->transform().SetPosition({0, 1, 0});
    auto* line = gun->AddComponent<LineRenderer>();
    // A new line already has points 0 and 1, so both can be set without sizing it first.
    line->SetPosition(0, {0, 1, 0});
    line->SetPosition(1, {0, 1, 100});
    line->SetPosition(5, {9, 9, 9});  // out of range: ignored
    ASSERT_EQ(Frame().lines.size(), 1u);
    EXPECT_EQ(system->lastList().lines[0].points[1], glm::vec3(0, 1, 100));

    line->useWorldSpace = false;
    // The stored points stay the same but now count from the object at y = 1, so (0, 1, 100) comes
    // out as (0, 2, 100).
    EXPECT_EQ(Frame().lines[0].points[1], glm::vec3(0, 2, 100));
    line->SetEnabled(false);
    EXPECT_TRUE(Frame().lines.empty());
}

TEST_F(RenderComponents, InstantiatedTemplateRendersItsOwnCopy) {
    GameObject* bullet = engine.CreateTemplate("Bullet");
    auto* look = bullet->AddComponent<MeshRenderer>();
    look->meshName = "Sphere";
    auto* trail = bullet->AddComponent<ParticleSystem>();
    trail->settings().bursts = {{0.0f, 4}};
    trail->settings().emissionRate = 0.0f;
    Frame();
    EXPECT_TRUE(system->lastList().meshes.empty()) << "templates are not drawn";

    // The quaternion takes w first, so this is no rotation.
    GameObject* copy = engine.Instantiate(*bullet, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    Frame();
    ASSERT_EQ(system->lastList().meshes.size(), 1u);
    // The copy took over the burst settings and plays in its first frame, while the template's own
    // system never starts.
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 4u);
    EXPECT_EQ(trail->particleCount(), 0u);
}

TEST_F(RenderComponents, BlobShadowsFollowTheShadowModeAndFadeWithHeight) {
    GameObject* hero = engine.CreateGameObject("hero");
    auto* blob = hero->AddComponent<BlobShadowCaster>();
    blob->radius = 1.0f;
    blob->opacity = 0.8f;
    blob->fadeHeight = 4.0f;
    hero->transform().SetPosition({2, 0, 3});
    EXPECT_EQ(engine.Service<Renderer>()->shadowMode(), ShadowMode::Map)
        << "Auto on a device without pixels";
    // Shadow maps and blobs exclude each other, so the caster adds nothing to the list in map
    // mode.
    EXPECT_TRUE(Frame().blobShadows.empty());

    // The mode is forced because Auto would stay with maps on this device.
    engine.Service<Renderer>()->shadows().mode = ShadowMode::Blob;
    ASSERT_EQ(Frame().blobShadows.size(), 1u);
    EXPECT_EQ(system->lastList().blobShadows[0].ground, glm::vec3(2, 0, 3));
    EXPECT_FLOAT_EQ(system->lastList().blobShadows[0].opacity, 0.8f);

    hero->transform().SetPosition({2, 2, 3});  // flying: half way to the fade height
    ASSERT_EQ(Frame().blobShadows.size(), 1u);
    // Opacity falls in a straight line with height: 0.8 * (1 - 2 / 4) = 0.4, while the blob grows
    // wider. Without a probe the ground lies at y = 0.
    EXPECT_FLOAT_EQ(system->lastList().blobShadows[0].opacity, 0.4f);
    EXPECT_GT(system->lastList().blobShadows[0].radius, 1.0f);

    // A rooftop below the hero, found by the game's probe.
    system->SetGroundProbe([](glm::vec3) { return std::optional<float>(2.0f); });
    ASSERT_EQ(Frame().blobShadows.size(), 1u);
    EXPECT_EQ(system->lastList().blobShadows[0].ground.y, 2.0f);
    // The hero is still at y = 2, level with the probed ground, so the full 0.8 returns. Fading
    // counts height above the ground found, not above zero.
    EXPECT_FLOAT_EQ(system->lastList().blobShadows[0].opacity, 0.8f);

    // An empty result means there is nothing below; it must not fall back to the ground at y = 0.
    system->SetGroundProbe([](glm::vec3) { return std::optional<float>(); });
    EXPECT_TRUE(Frame().blobShadows.empty()) << "no ground, no shadow";
}
