// A frame of two scenes, drawn by the OpenGL ES 3 device (llvmpipe under
// Xvfb on CI machines) or only planned:
//   probe - the render test's scene: ground, a lit box, its shadow, two texts;
//   city  - a block of the game's city: 100 textured buildings, streets, 30
//           characters of 11 parts, 12 cars, props, 4 effects, 2 lines, 8
//           point lights and a HUD of panels and texts.
// The argument picks the shadows: 0 none, 1 blob shadows under characters
// and cars, 1024 or 2048 a shadow map of that size.
//   xvfb-run -a -s "-screen 0 1280x720x24" ./bench_render
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// The offscreen buffers and the renderer's framebuffer size both use these, so that they agree.
// AddHud places its items by hand to fit: the lowest button ends at y 680.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::shared_ptr<const Font> GameFont() {
    // Binary mode and streambuf iterators take the bytes as they are; formatted stream iterators
    // would skip whitespace bytes and spoil the font. The path is joined at compile time, so
    // BRAWN_CONTENT_DIR must be a string literal.
    std::ifstream file(BRAWN_CONTENT_DIR "/fonts/BrawnSans.ttf", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    return Font::FromBytes(std::move(bytes)).font;
}

// The matrix is translate * rotate * scale, so a vertex is scaled first, along the mesh's own
// axes, then turned about Y, then moved. With the scale applied last, the position would be
// stretched too.
glm::mat4 Place(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

Material Colored(glm::vec3 color) {
    Material material;
    material.color = glm::vec4(color, 1.0f);
    return material;
}

// Sand walls with a grid of dark windows.
std::shared_ptr<Texture> WindowTexture() {
    auto texture = std::make_shared<Texture>(64, 64, TextureFormat::Rgba8);
    auto pixels = texture->mutablePixels();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The pattern repeats every 16 pixels, 4 by 4 windows in the texture. Within a cell a
            // window covers columns 4 to 12 and rows 4 to 11. Wall pixels are plain white, which
            // leaves the tone to the material's colour.
            const bool window = (x % 16) > 3 && (x % 16) < 13 && (y % 16) > 3 && (y % 16) < 12;
            const uint8_t value = window ? 90 : 255;
            const size_t at = (static_cast<size_t>(y) * 64 + x) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = value;
            pixels[at + 3] = 255;
        }
    }
    texture->Touch();
    return texture;
}

// The list refers to the emitters by raw pointer, so a Scene must stay whole for as long as its
// list is rendered. The unique_ptrs keep each emitter at its address when the vector grows or the
// Scene is moved.
struct Scene {
    RenderList list;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
};

void AddHud(RenderList& list) {
    Quad2D panel;
    panel.rect = {20, 20, 420, 90};
    panel.color = {0.106f, 0.165f, 0.286f, 0.9f};
    list.overlay.Add(panel);
    for (int i = 0; i < 7; ++i) {
        Quad2D button;
        // Two columns 130 apart, rows 100 apart: button 5 goes to column 1, row 2, at (1110, 500).
        // Button 6 is alone in a fourth row.
        button.rect = {980.0f + (i % 2) * 130.0f, 300.0f + (i / 2) * 100.0f, 110, 80};
        button.color =
            i % 2 ? glm::vec4(1.0f, 0.54f, 0.0f, 1.0f) : glm::vec4(0.12f, 0.71f, 0.66f, 1.0f);
        list.overlay.Add(button);
    }
    const char* texts[] = {"拳力之城 Brawn City", "金币 12500", "任务：击败所有敌人",
                           "Time 02:45",          "Punch",      "出拳"};
    for (int i = 0; i < 6; ++i) {
        Text2D text;
        text.text = texts[i];
        // Texts 0 and 1 start inside the panel, at y 25 and 70. The others share a column at x
        // 500, at y 125, 170, 225 and 270.
        text.box = {i < 2 ? 30.0f : 500.0f,
                    25.0f + (i % 2) * 45.0f + (i >= 2 ? (i / 2) * 100.0f : 0.0f), 420, 40};
        text.style.size = 36.0f;
        text.outline = i == 0 ? 2.0f : 0.0f;
        list.overlay.Add(text);
    }
}

Scene ProbeScene() {
    Scene scene;
    RenderCamera camera;
    // lookAtLH yields the world-to-camera matrix; the camera stores the opposite direction, hence
    // the inverse.
    camera.cameraToWorld = glm::inverse(
        glm::lookAtLH(glm::vec3(-4, 5, -9), glm::vec3(0.5f, 0.5f, 0), glm::vec3(0, 1, 0)));
    scene.list.cameras.push_back(camera);
    DirectionalLight sun;
    sun.direction = glm::normalize(glm::vec3(1, -1, 0.5f));
    scene.list.sun = sun;
    scene.list.meshes.push_back({MakePlane(40, 40), glm::mat4(1.0f), Colored({0.6f, 0.6f, 0.6f})});
    scene.list.meshes.push_back(
        {MakeBox(glm::vec3(2)), Place({0, 1, 0}), Colored({1.0f, 0.5f, 0.1f})});
    Text2D english;
    english.text = "Brawn City";
    english.box = {20, 15, 400, 48};
    english.style.size = 40;
    scene.list.overlay.Add(english);
    // The copy keeps the text size and box width; y 65 clears the first line, whose box ends at 15
    // + 48 = 63.
    Text2D chinese = english;
    chinese.text = "拳力之城";
    chinese.box.y = 65;
    scene.list.overlay.Add(chinese);
    return scene;
}

Scene CityScene() {
    Scene scene;
    RenderList& list = scene.list;
    RenderCamera camera;
    // Third-person view behind the hero at the plaza.
    camera.cameraToWorld = glm::inverse(
        glm::lookAtLH(glm::vec3(0, 7, -14), glm::vec3(0, 1.5f, 6), glm::vec3(0, 1, 0)));
    camera.farClip = 400.0f;
    list.cameras.push_back(camera);
    list.sun = DirectionalLight{};

    // One mesh per shape serves the whole scene, and the size of a part sits in its matrix. The
    // list ends up with 563 meshes: 1 ground, 10 streets, 100 buildings, 330 character parts, 72
    // car parts and 50 tree parts.
    const auto box = MakeBox();
    const auto sphere = MakeSphere();
    const auto capsule = MakeCapsule();
    const auto cylinder = MakeCylinder();
    // Ground and streets receive shadows but cast none (nothing lies below them).
    Material grass = Colored({0.35f, 0.55f, 0.3f});
    grass.castShadows = false;
    Material asphalt = Colored({0.2f, 0.2f, 0.22f});
    asphalt.castShadows = false;
    list.meshes.push_back({MakePlane(400, 400), glm::mat4(1.0f), grass});
    for (int i = -2; i <= 2; ++i) {  // streets, both ways
        // The slab spans y 0 to 0.04, so its top lies just above the ground plane and does not
        // fight with it for depth.
        list.meshes.push_back({box, Place({i * 80.0f, 0.02f, 0}, {20, 0.04f, 400}), asphalt});
        list.meshes.push_back({box, Place({0, 0.02f, i * 80.0f}, {400, 0.04f, 20}), asphalt});
    }
    Material walls;
    walls.texture = WindowTexture();
    walls.tiling = {2, 4};
    const glm::vec3 tones[] = {
        {0.93f, 0.8f, 0.6f}, {0.75f, 0.35f, 0.3f}, {0.2f, 0.6f, 0.6f}, {0.96f, 0.92f, 0.8f}};
    for (int bx = 0; bx < 5; ++bx) {
        for (int bz = 0; bz < 5; ++bz) {
            for (int k = 0; k < 4; ++k) {
                // Heights run from 12 to 36 m in steps of 6, without randomness, so each run draws
                // the same city. For bx = 1, bz = 2, k = 3: 28 % 5 = 3, which gives 30 m.
                const float height =
                    12.0f + static_cast<float>((bx * 7 + bz * 3 + k * 5) % 5) * 6.0f;
                // k % 2 chooses the side along X and k / 2 the side along Z, 15 m off the block's
                // centre. For bx = 2 that centre is x 40, halfway between the streets at 0 and 80,
                // and the buildings stand at 25 and 55.
                const glm::vec3 center((bx - 2) * 80.0f + 40.0f + (k % 2 ? 15.0f : -15.0f),
                                       height * 0.5f,
                                       (bz - 2) * 80.0f + 40.0f + (k / 2 ? 15.0f : -15.0f));
                walls.color = glm::vec4(tones[(bx + bz + k) % 4], 1.0f);
                list.meshes.push_back({box, Place(center, {22, height, 22}), walls});
            }
        }
    }
    // Characters: torso, head, arms and legs in two parts, hands, feet.
    for (int c = 0; c < 30; ++c) {
        const glm::vec3 at(static_cast<float>(c % 6) * 4.0f - 10.0f, 0.0f,
                           static_cast<float>(c / 6) * 5.0f + 2.0f);
        const Material clothes =
            Colored(c % 3 ? glm::vec3(0.2f, 0.2f, 0.25f) : glm::vec3(0.9f, 0.7f, 0.8f));
        const Material skin = Colored({0.9f, 0.75f, 0.6f});
        list.meshes.push_back(
            {box, Place(at + glm::vec3(0, 1.3f, 0), {0.6f, 0.7f, 0.35f}), clothes});
        list.meshes.push_back({sphere, Place(at + glm::vec3(0, 1.9f, 0), glm::vec3(0.4f)), skin});
        // Each side adds four capsules, two for the arm and two for the leg, mirrored by the sign
        // of x. With the torso, the head and one box for both feet that makes 11 parts.
        for (float side : {-1.0f, 1.0f}) {
            list.meshes.push_back(
                {capsule,
                 Place(at + glm::vec3(side * 0.42f, 1.35f, 0), glm::vec3(0.16f, 0.2f, 0.16f)),
                 clothes});
            list.meshes.push_back(
                {capsule,
                 Place(at + glm::vec3(side * 0.42f, 0.95f, 0), glm::vec3(0.14f, 0.2f, 0.14f)),
                 skin});
            list.meshes.push_back(
                {capsule,
                 Place(at + glm::vec3(side * 0.16f, 0.7f, 0), glm::vec3(0.2f, 0.22f, 0.2f)),
                 clothes});
            list.meshes.push_back(
                {capsule,
                 Place(at + glm::vec3(side * 0.16f, 0.3f, 0), glm::vec3(0.18f, 0.2f, 0.18f)),
                 clothes});
        }
        list.meshes.push_back({box, Place(at + glm::vec3(0, 0.05f, 0.05f), {0.5f, 0.1f, 0.3f}),
                               Colored({0.1f, 0.1f, 0.1f})});
        // Blobs are listed whatever the shadow mode; DrawFrame's settings choose the mode, so one
        // scene serves every argument.
        list.blobShadows.push_back({at, 0.6f, 0.5f});
    }
    for (int car = 0; car < 12; ++car) {
        const glm::vec3 at(-3.0f + (car % 2) * 6.0f, 0.0f, -60.0f + car * 12.0f);
        const Material paint =
            Colored(car % 3 ? glm::vec3(1.0f, 0.8f, 0.1f) : glm::vec3(0.2f, 0.4f, 0.9f));
        list.meshes.push_back({box, Place(at + glm::vec3(0, 0.7f, 0), {1.8f, 0.8f, 4.0f}), paint});
        list.meshes.push_back(
            {box, Place(at + glm::vec3(0, 1.35f, -0.3f), {1.6f, 0.6f, 2.0f}), paint});
        for (int w = 0; w < 4; ++w) {
            const glm::vec3 wheel(w % 2 ? 0.9f : -0.9f, 0.35f, w / 2 ? 1.3f : -1.3f);
            list.meshes.push_back(
                {cylinder, Place(at + wheel, {0.7f, 0.15f, 0.7f}), Colored({0.1f, 0.1f, 0.1f})});
        }
        list.blobShadows.push_back({at, 2.4f, 0.5f});
    }
    for (int p = 0; p < 25; ++p) {  // park trees
        const glm::vec3 at(25.0f + static_cast<float>(p % 5) * 6.0f, 0.0f,
                           25.0f + static_cast<float>(p / 5) * 6.0f);
        list.meshes.push_back({cylinder, Place(at + glm::vec3(0, 1, 0), {0.4f, 1.0f, 0.4f}),
                               Colored({0.45f, 0.3f, 0.2f})});
        list.meshes.push_back({sphere, Place(at + glm::vec3(0, 3, 0), glm::vec3(2.5f)),
                               Colored({0.25f, 0.6f, 0.25f})});
    }
    for (int e = 0; e < 4; ++e) {
        ParticleSettings settings;
        settings.emissionRate = 120.0f;
        settings.startLifetime = {0.6f, 1.0f};
        settings.startSpeed = {2.0f, 5.0f};
        settings.startSize = {0.3f, 0.6f};
        settings.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
        settings.colorOverLife =
            ColorGradient::Linear(glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        // The seeds, 1 to 4, differ between emitters but not between runs, so the effects are
        // repeatable.
        auto emitter = std::make_unique<ParticleEmitter>(settings, static_cast<uint64_t>(e + 1));
        emitter->Play();
        ParticleBudget budget;
        const glm::mat4 pose = Place({-6.0f + e * 4.0f, 1.0f, 6.0f});
        // One simulated second, as long as the longest start lifetime, brings the effect to a
        // steady crowd of roughly 120 * 0.8 = 96 particles. Nothing simulates it later, so each
        // timed frame draws the same particles.
        for (int step = 0; step < 60; ++step) emitter->Simulate(1.0f / 60.0f, pose, budget);
        // The raw pointer has to be taken before the move below, which leaves `emitter` null.
        list.particles.push_back({emitter.get(), pose});
        scene.emitters.push_back(std::move(emitter));
    }
    for (int l = 0; l < 2; ++l) {
        LineStrip line;
        line.points = {{-4.0f + l * 8.0f, 1.4f, 10.0f}, {0.0f, 1.2f, 2.0f}};
        line.startColor = {1, 1, 0.6f, 1};
        line.endColor = {1, 1, 0.6f, 0};
        list.lines.push_back(line);
    }
    for (int i = 0; i < 8; ++i)
        list.pointLights.push_back({{-8.0f + i * 2.5f, 1.5f, 5.0f}, {1, 0.7f, 0.3f}, 3.0f, 6.0f});
    AddHud(list);
    return scene;
}

// One hidden window and a 1280 x 720 offscreen target for every benchmark.
class GlTarget {
public:
    // Window, context and framebuffer are made on the first call and then reused. A failed setup
    // is not tried again: later callers just see ready() return false.
    static GlTarget& Get() {
        static GlTarget target;
        return target;
    }
    bool ready() const { return ready_; }

private:
    // Order matters: the hints apply to the next window created, and the GL calls need its context
    // to be current. Each early return leaves ready_ false. The framebuffer is still bound when
    // the constructor ends.
    GlTarget() {
        if (!glfwInit()) return;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        GLFWwindow* window = glfwCreateWindow(64, 64, "render bench", nullptr, nullptr);
        if (!window) return;
        glfwMakeContextCurrent(window);
        GLuint framebuffer = 0;
        GLuint buffers[2];
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    bool ready_ = false;
};

void Report(benchmark::State& state, const FrameStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["meshes"] = stats.meshesDrawn;
    state.counters["casters"] = stats.shadowCasters;
    state.counters["blobs"] = stats.blobShadows;
}

void DrawFrame(benchmark::State& state, Scene (*build)()) {
    if (!GlTarget::Get().ready()) {
        state.SkipWithError("no display for an OpenGL ES 3 context (run under xvfb-run)");
        return;
    }
    // Needs the context that GlTarget has made current, so it comes after the ready() check.
    RenderDeviceResult created = CreateGlesDevice();
    if (!created.device) {
        state.SkipWithError(created.error.c_str());
        return;
    }
    RendererSettings settings;
    const auto shadows = state.range(0);
    // The argument is both a choice and a size: 0 and 1 name a mode, and other values, such as
    // 2048, mean a shadow map of that size.
    settings.shadows.mode = shadows == 0   ? ShadowMode::Off
                            : shadows == 1 ? ShadowMode::Blob
                                           : ShadowMode::Map;
    settings.shadows.mapSize = static_cast<int>(shadows);
    Renderer renderer(std::move(created.device), settings);
    renderer.SetFramebufferSize({kWidth, kHeight});
    renderer.SetDefaultFont(GameFont());
    const Scene scene = build();
    renderer.Render(scene.list);  // uploads meshes, textures and glyphs once
    // Waits for the uploads, so that their cost does not run into the first timed frame.
    glFinish();
    for (auto _ : state) {
        renderer.Render(scene.list);
        glFinish();  // llvmpipe draws on its own threads: wait for the pixels
    }
    Report(state, renderer.lastStats());
}

// Renders on a null device, so no window or GL context is needed and the time is the renderer's
// own work on the list. There is no warm-up frame: first-use costs fall into the first iteration.
void PlanFrame(benchmark::State& state, Scene (*build)()) {
    Renderer renderer(CreateNullDevice());
    renderer.SetFramebufferSize({kWidth, kHeight});
    renderer.SetDefaultFont(GameFont());
    const Scene scene = build();
    for (auto _ : state) renderer.Render(scene.list);
    Report(state, renderer.lastStats());
}

void BM_DrawProbeScene(benchmark::State& state) {
    DrawFrame(state, ProbeScene);
}
void BM_DrawCityFrame(benchmark::State& state) {
    DrawFrame(state, CityScene);
}
void BM_PlanCityFrame(benchmark::State& state) {
    PlanFrame(state, CityScene);
}

}  // namespace

// Wall-clock time decides the iteration count, while the CPU column sums all threads of the
// process. DrawFrame reads range(0), so an Arg is required.
BENCHMARK(BM_DrawProbeScene)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_DrawCityFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(1024)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()  // llvmpipe draws on threads of its own
    ->UseRealTime();
// Takes no Arg, because PlanFrame does not read range(0) and keeps the renderer's default
// settings.
BENCHMARK(BM_PlanCityFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
