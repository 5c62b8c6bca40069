// Draws a small scene with the OpenGL ES 3 device into an offscreen
// framebuffer of a hidden GLFW window and checks probe pixels: the sky, a lit
// box, its shadow, and an English and a Chinese text. Needs a display (run
// under xvfb-run); without one every test is skipped.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "FontFixture.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// One hidden window with a GLES 3.0 context for the whole program.
class GlContext : public ::testing::Environment {
public:
    void SetUp() override {
        if (!glfwInit()) return;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window_ = glfwCreateWindow(kWidth, kHeight, "render test", nullptr, nullptr);
        if (window_) glfwMakeContextCurrent(window_);
    }
    // GLFW stays initialised until exit: terminating unloads Mesa's driver, whose
    // one-off allocations the leak checker would then report without a module name
    // that tests/lsan.supp can match.
    void TearDown() override {
        if (window_) glfwDestroyWindow(window_);
    }
    static bool ready() { return window_ != nullptr; }

private:
    static inline GLFWwindow* window_ = nullptr;
};

// An offscreen colour + depth target, bound while the fixture lives.
class GlScene : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlContext::ready()) GTEST_SKIP() << "no display for an OpenGL ES 3 context";
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  buffers_[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

        RenderDeviceResult created = CreateGlesDevice();
        ASSERT_TRUE(created.device) << created.error;
        RendererSettings settings;
        settings.shadows.mode = ShadowMode::Map;  // Auto would pick blobs on llvmpipe
        renderer_ = std::make_unique<Renderer>(std::move(created.device), settings);
        renderer_->SetFramebufferSize({kWidth, kHeight});
        renderer_->SetDefaultFont(test::GameFont());
        BuildScene();
    }

    void TearDown() override {
        renderer_.reset();
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (buffers_[0]) glDeleteRenderbuffers(2, buffers_);
    }

    // A camera south-west of an orange box on grey ground, the sun from the west.
    void BuildScene() {
        RenderCamera camera;
        camera.cameraToWorld = glm::inverse(
            glm::lookAtLH(glm::vec3(-4, 5, -9), glm::vec3(0.5f, 0.5f, 0), glm::vec3(0, 1, 0)));
        list_.cameras.push_back(camera);
        DirectionalLight sun;
        sun.direction = glm::normalize(glm::vec3(1, -1, 0.5f));
        sun.intensity = 1.0f;
        list_.sun = sun;
        list_.environment.fog = false;

        Material ground;
        ground.color = {0.6f, 0.6f, 0.6f, 1};
        list_.meshes.push_back({MakePlane(40, 40), glm::mat4(1.0f), ground});
        Material orange;
        orange.color = {1.0f, 0.5f, 0.1f, 1};
        list_.meshes.push_back(
            {MakeBox(glm::vec3(2)), glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), orange});
    }

    void AddTexts() {
        Quad2D panel;
        panel.rect = {10, 10, 220, 110};
        panel.color = {0.106f, 0.165f, 0.286f, 1};  // navy
        list_.overlay.Add(panel);
        Text2D english;
        english.text = "Brawn";
        english.box = kEnglishBox;
        english.style.size = 40;
        list_.overlay.Add(english);
        Text2D chinese = english;
        chinese.text = "拳力";
        chinese.box = kChineseBox;
        list_.overlay.Add(chinese);
    }

    Image Draw() {
        renderer_->Render(list_);
        ImageResult pixels = renderer_->ReadPixels();
        EXPECT_TRUE(pixels.ok()) << pixels.error;
        return pixels.image;
    }

    glm::ivec2 ScreenOf(glm::vec3 world) const {
        const auto screen = list_.cameras[0].WorldToScreenPoint(world, glm::vec2(kWidth, kHeight));
        return screen ? glm::ivec2(*screen) : glm::ivec2(-1);
    }

    static float Brightness(glm::u8vec4 p) { return (p.r + p.g + p.b) / 3.0f; }

    // Share of near-white pixels in a rectangle.
    static float WhiteShare(const Image& image, const Rect& box) {
        int white = 0;
        int all = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                ++all;
                white += Brightness(image.Pixel(x, y)) > 200.0f ? 1 : 0;
            }
        }
        return static_cast<float>(white) / static_cast<float>(all);
    }

    static constexpr Rect kEnglishBox{20, 15, 200, 48};
    static constexpr Rect kChineseBox{20, 65, 200, 48};

    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0};
    std::unique_ptr<Renderer> renderer_;
    RenderList list_;
};

}  // namespace

TEST_F(GlScene, SkyLitBoxAndShadowShowAtTheirProbes) {
    const Image image = Draw();
    ASSERT_EQ(image.width, kWidth);
    EXPECT_EQ(WritePngFile("render_gl_scene.png", image), "");

    // Sky at the top: the zenith blue blends towards the light horizon.
    const glm::u8vec4 sky = image.Pixel(kWidth / 2, 2);
    EXPECT_GT(sky.b, sky.r + 20) << "sky is blue";
    EXPECT_GT(sky.b, 180);

    // The box's west face (-X) looks into the sun, its south face (-Z) gets a little, the ground
    // stays grey.
    const glm::u8vec4 west =
        image.Pixel(ScreenOf({-1.0f, 1.2f, 0.0f}).x - 2, ScreenOf({-1.0f, 1.2f, 0.0f}).y);
    const glm::u8vec4 south =
        image.Pixel(ScreenOf({0.3f, 1.0f, -1.0f}).x, ScreenOf({0.3f, 1.0f, -1.0f}).y);
    EXPECT_GT(west.r, 200) << "orange in the sun";
    EXPECT_LT(west.b, 90);
    EXPECT_GT(west.r, south.r) << "the face towards the sun is brighter";

    // The shadow falls east of the box; open ground west of it is lit.
    const glm::ivec2 shaded = ScreenOf({2.0f, 0.0f, 0.3f});
    const glm::ivec2 open = ScreenOf({-3.0f, 0.0f, -1.0f});
    const float shadeBrightness = Brightness(image.Pixel(shaded.x, shaded.y));
    const float openBrightness = Brightness(image.Pixel(open.x, open.y));
    EXPECT_LT(shadeBrightness, openBrightness * 0.8f)
        << "shadow " << shadeBrightness << " open " << openBrightness;
    EXPECT_GT(renderer_->lastStats().shadowCasters, 0);
}

TEST_F(GlScene, BlobShadowDarkensTheGroundUnderACharacter) {
    renderer_->shadows().mode = ShadowMode::Blob;
    const glm::ivec2 spot = ScreenOf({-3.0f, 0.0f, -1.0f});
    const float before = Brightness(Draw().Pixel(spot.x, spot.y));
    list_.blobShadows.push_back({{-3.0f, 0.0f, -1.0f}, 0.8f, 0.6f});
    const Image image = Draw();
    EXPECT_EQ(WritePngFile("render_gl_blob.png", image), "");
    const float under = Brightness(image.Pixel(spot.x, spot.y));
    EXPECT_LT(under, before * 0.6f) << "under " << under << " before " << before;
    EXPECT_EQ(renderer_->lastStats().shadowCasters, 0) << "no shadow map in blob mode";
}

TEST_F(GlScene, EnglishAndChineseTextDrawWhiteGlyphsOnThePanel) {
    AddTexts();
    const Image image = Draw();
    EXPECT_EQ(WritePngFile("render_gl_text.png", image), "");

    const float english = WhiteShare(image, kEnglishBox);
    const float chinese = WhiteShare(image, kChineseBox);
    EXPECT_GT(english, 0.05f);
    EXPECT_LT(english, 0.5f);
    EXPECT_GT(chinese, 0.05f);
    EXPECT_LT(chinese, 0.5f);
    // Panel pixels outside the text stay navy.
    const glm::u8vec4 panel = image.Pixel(225, 115);
    EXPECT_NEAR(panel.r, 27, 3);
    EXPECT_NEAR(panel.b, 73, 3);

    // Each glyph has its own shape: "拳" and "力" cover different pixels.
    const Rect first{kChineseBox.x, kChineseBox.y, 40, 48};
    const Rect second{kChineseBox.x + 40, kChineseBox.y, 40, 48};
    int differing = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool a = Brightness(image.Pixel(static_cast<int>(first.x) + x,
                                                  static_cast<int>(first.y) + y)) > 128;
            const bool b = Brightness(image.Pixel(static_cast<int>(second.x) + x,
                                                  static_cast<int>(second.y) + y)) > 128;
            differing += a != b ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 100);
}

TEST_F(GlScene, ClipRectangleCutsA2DQuad) {
    Quad2D red;
    red.rect = {100, 100, 200, 100};
    red.color = {1, 0, 0, 1};
    red.clip = Rect{100, 100, 50, 100};
    list_.overlay.Add(red);
    const Image image = Draw();
    EXPECT_EQ(image.Pixel(120, 150), glm::u8vec4(255, 0, 0, 255));
    EXPECT_NE(image.Pixel(200, 150), glm::u8vec4(255, 0, 0, 255)) << "outside the clip";
}

TEST_F(GlScene, ModelViewDrawsItsStageBetweenTheTwoDItemsWithItsOwnDepth) {
    // The view sits over the world's box and shows a far red box of its own: without its
    // own depth clear the nearer world box would hide it.
    const glm::ivec2 box = ScreenOf({0.0f, 1.0f, 0.0f});
    const Rect rect{static_cast<float>(box.x - 60), static_cast<float>(box.y - 60), 120, 120};
    Quad2D panel;
    panel.rect = {rect.x - 20, rect.y - 20, rect.width + 40, rect.height + 40};
    panel.color = {0.106f, 0.165f, 0.286f, 1};  // navy
    list_.overlay.Add(panel);
    list_.overlay.Add(ModelView2D{rect, "preview", std::nullopt});
    Quad2D cover;  // a later panel over the view's right quarter
    cover.rect = {rect.x + 90, rect.y, 30, rect.height};
    cover.color = {0, 1, 0, 1};
    list_.overlay.Add(cover);

    ModelViewScene& view = list_.views.emplace_back();
    view.name = "preview";
    view.camera.cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0, 100, -30));
    Material red;
    red.color = {1, 0, 0, 1};
    red.lit = false;
    view.meshes.push_back(
        {MakeBox(glm::vec3(8)), glm::translate(glm::mat4(1.0f), glm::vec3(0, 100, 0)), red});

    const Image image = Draw();
    EXPECT_EQ(WritePngFile("render_gl_model_view.png", image), "");
    const int cx = static_cast<int>(rect.x + rect.width / 2);
    const int cy = static_cast<int>(rect.y + rect.height / 2);
    EXPECT_EQ(image.Pixel(cx, cy), glm::u8vec4(255, 0, 0, 255)) << "the view's own box";
    EXPECT_EQ(image.Pixel(static_cast<int>(rect.x) + 3, static_cast<int>(rect.y) + 3),
              glm::u8vec4(27, 42, 73, 255))
        << "the panel shows around the model";
    EXPECT_EQ(image.Pixel(static_cast<int>(rect.x + 105), cy), glm::u8vec4(0, 255, 0, 255))
        << "a later item covers the view";
    const glm::u8vec4 outside = image.Pixel(static_cast<int>(rect.x) - 40, cy);
    EXPECT_NE(outside, glm::u8vec4(255, 0, 0, 255)) << "nothing of the view outside its rectangle";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlContext);
    return RUN_ALL_TESTS();
}
