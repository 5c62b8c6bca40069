// A ModelView element through the UI, the bridge and the planner: the view
// camera's viewport follows the element on screen, the view sits between the
// 2D items drawn before and after it, its stage stays out of the world, and
// nothing is drawn for an element that does not show.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/setup/UiRenderBridge.h"
#include "engine/ui/Ui.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

// Wires a UI system and a null-device renderer together through the bridge, without the full
// engine setup. Tests place elements on the canvas, add a stage, then run a frame and inspect the
// plan. The bridge takes references to both sides, so it can only be made once they are installed.
class ModelViewWorld : public ::testing::Test {
protected:
    ModelViewWorld() {
        engine::Log::SetStderrEnabled(false);
        ui_ = &ui::Install(engine_);
        engine::InstallRenderer(engine_, engine::CreateNullDevice());
        renderer_ = engine_.Service<engine::Renderer>();
        bridge_ = std::make_unique<engine::UiRenderBridge>(*ui_, *renderer_);
        SetScreen({1920, 1080});
        canvas_ = engine_.CreateGameObject("Canvas");
        canvas_->AddComponent<ui::RectTransform>();
        canvas_->AddComponent<ui::Canvas>();
        scaler_ = canvas_->AddComponent<ui::CanvasScaler>();
    }

    // Both sides must get the same size: the UI lays elements out against its screen, and the
    // renderer turns the result into framebuffer pixels. Changing one alone would shift the
    // expected viewports.
    void SetScreen(glm::ivec2 pixels) {
        ui_->SetScreenSize(glm::vec2(pixels));
        renderer_->SetFramebufferSize(pixels);
    }
    /// A centred element of `size` at canvas position `pos` (its centre, +Y up).
    GameObject* Element(const char* name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* object = engine_.CreateGameObject(name, parent);
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->anchoredPosition = pos;
        rect->sizeDelta = size;
        return object;
    }
    ui::Image* Panel(const char* name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        return Element(name, parent, pos, size)->AddComponent<ui::Image>();
    }
    ui::ModelView* View(GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        auto* view = Element("view", parent, pos, size)->AddComponent<ui::ModelView>();
        // The name is the only link between this element and a stage: it must equal the targetView
        // that Stage gives its camera.
        view->view = "preview";
        return view;
    }
    /// A stage far from the world: a box, a key light and the view camera looking at it.
    engine::Camera* Stage() {
        GameObject* stage = engine_.CreateGameObject("Stage");
        // The stage stands at the origin, where a world camera without a transform of its own
        // stands as well. What keeps the two apart is the camera's targetView, not distance.
        stage->transform().localPosition = {0.0f, 0.0f, 0.0f};
        GameObject* box = engine_.CreateGameObject("Box", stage);
        // Five units along +Z puts the box straight ahead of the unturned eye, so it is not culled
        // from the view.
        box->transform().localPosition = {0.0f, 0.0f, 5.0f};
        stageBox_ = box->AddComponent<engine::MeshRenderer>();
        stageBox_->meshName = "Box";
        GameObject* key = engine_.CreateGameObject("Key", stage);
        auto* light = key->AddComponent<engine::Light>();
        light->type = engine::LightType::Directional;
        light->intensity = 1.5f;
        GameObject* eye = engine_.CreateGameObject("Eye", stage);
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->targetView = "preview";
        return camera;
    }
    // Runs the whole frame, so UI layout, bridge and planner have all done their part before the
    // plan is read. Changes to the scene show only after another call, and the tests take the plan
    // anew each time.
    const engine::FramePlan& Frame() {
        engine_.RunFrame(1.0 / 60.0);
        return renderer_->lastPlan();
    }

    engine::Engine engine_;
    ui::UiSystem* ui_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    // Members are destroyed in reverse order, so the bridge goes before engine_, while the UI
    // system and renderer it refers to still exist. Keep it declared after engine_.
    std::unique_ptr<engine::UiRenderBridge> bridge_;
    GameObject* canvas_ = nullptr;
    ui::CanvasScaler* scaler_ = nullptr;
    engine::MeshRenderer* stageBox_ = nullptr;
};

struct ViewportCase {
    const char* what;
    glm::ivec2 screen;
    float match;  // the scaler's width-or-height match
    glm::vec2 pos;
    glm::vec2 size;
    float scale;          // the element's own scale
    // The edges are rounded to pixels, not the size. At 1280 wide the scale is 2/3, so an element
    // 400 wide at x 300 runs from 706.67 to 973.33; that becomes 707 to 973, a width of 266 where
    // rounding 266.67 would give 267.
    glm::ivec4 viewport;  // x, y from the top, width, height
};

class ModelViewViewport : public ModelViewWorld,
                          public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(ModelViewViewport, FollowsTheElementsRectangleOnScreen) {
    const ViewportCase& c = GetParam();
    SetScreen(c.screen);
    scaler_->matchWidthOrHeight = c.match;
    ui::ModelView* view = View(canvas_, c.pos, c.size);
    view->transform().localScale = glm::vec3(c.scale);
    Stage();
    const engine::FramePlan& plan = Frame();
    ASSERT_EQ(plan.views.size(), 1u);
    const engine::ModelViewPlan& drawn = plan.views[0];
    EXPECT_EQ(drawn.viewport, c.viewport);
    EXPECT_EQ(drawn.scissor, c.viewport) << "wholly on screen";
    // The camera looks along +Z unturned, so the projection shows the element's aspect.
    const float aspect = static_cast<float>(c.viewport.z) / static_cast<float>(c.viewport.w);
    // A perspective projection divides its x scale by the aspect, so y scale over x scale gives
    // the aspect back: 400 by 300 should yield about 1.33. The tolerance leaves room for viewports
    // rounded to whole pixels.
    EXPECT_NEAR(drawn.viewProjection[1][1] / drawn.viewProjection[0][0], aspect, 0.02f);
    ASSERT_EQ(drawn.opaque.size(), 1u) << "the stage's box";
    EXPECT_TRUE(drawn.hasSun) << "lit by the stage's key light";
}

// With y measured from the top, the reference case is centred on (960, 540), giving 960 - 200 =
// 760 and 540 - 150 = 390. The phone matches height, so its scale is 1080 / 1080 = 1 although the
// screen is wider, and the centre at 1170 - 600 = 570 puts the left edge at 420. Half scale
// shrinks about the centre, so the corner moves inwards to (860, 465).
INSTANTIATE_TEST_SUITE_P(
    Screens, ModelViewViewport,
    ::testing::Values(
        ViewportCase{
            "reference screen", {1920, 1080}, 0.0f, {0, 0}, {400, 300}, 1.0f, {760, 390, 400, 300}},
        ViewportCase{"scaled down to 1280x720",
                     {1280, 720},
                     0.0f,
                     {300, 200},
                     {400, 300},
                     1.0f,
                     {707, 127, 266, 200}},
        ViewportCase{"phone, height matched",
                     {2340, 1080},
                     1.0f,
                     {-600, 0},
                     {300, 600},
                     1.0f,
                     {420, 240, 300, 600}},
        ViewportCase{"element at half scale",
                     {1920, 1080},
                     0.0f,
                     {0, 0},
                     {400, 300},
                     0.5f,
                     {860, 465, 200, 150}}),
    [](const auto& info) {
        // Test names may not contain spaces or commas, so other characters than letters and digits
        // become underscores. The texts must stay distinct after that, since gtest needs unique
        // names.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ModelViewWorld, DrawsOverItsPanelAndUnderWhatComesLater) {
    Panel("board", canvas_, {0, 0}, {800, 600});
    GameObject* card = &View(canvas_, {0, 0}, {300, 400})->gameObject();
    Panel("label", card, {0, -150}, {200, 60});         // the view's child: over the model
    Panel("coinPanel", canvas_, {100, 0}, {300, 100});  // a later sibling over part of it
    GameObject* dialogCanvas = engine_.CreateGameObject("Dialogs");
    dialogCanvas->AddComponent<ui::RectTransform>();
    // Sort order decides between canvases, so the dialog comes after everything on the first
    // canvas.
    dialogCanvas->AddComponent<ui::Canvas>()->sortOrder = 10;
    Panel("dialog", dialogCanvas, {0, 0}, {400, 300});
    Stage();

    const engine::FramePlan& plan = Frame();
    ASSERT_EQ(plan.views.size(), 1u);
    // The four plain quads would share one batch; the view splits them after the board.
    ASSERT_EQ(plan.batches2D.size(), 2u);
    // The view is drawn once one batch is done, between the board and the other quads. If it did
    // not split the batch, all four quads would land on the same side of the model.
    EXPECT_EQ(plan.views[0].after2D, 1u);
    EXPECT_EQ(plan.batches2D[0].quadCount, 1u) << "the board, under the view";
    EXPECT_EQ(plan.batches2D[1].quadCount, 3u) << "label, coin panel and dialog, over it";
}

// One way to make a shown view disappear. The callback gets the element, its stage camera and the
// canvas, and changes whichever of them the case is about.
struct HiddenCase {
    const char* what;
    std::function<void(ui::ModelView&, engine::Camera&, GameObject& canvas)> hide;
};

class ModelViewHidden : public ModelViewWorld, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(ModelViewHidden, DrawsNothing) {
    ui::ModelView* view = View(canvas_, {0, 0}, {300, 400});
    engine::Camera* camera = Stage();
    // Proves that the setup really draws the view; without it, an empty plan afterwards could come
    // from a broken fixture.
    ASSERT_EQ(Frame().views.size(), 1u) << "shown before";
    GetParam().hide(*view, *camera, *canvas_);
    const engine::FramePlan& plan = Frame();
    EXPECT_TRUE(plan.views.empty());
    // The stage camera is the only camera here. Were it taken for the world's camera once its view
    // is gone, the stage's box would be counted as a drawn mesh.
    EXPECT_EQ(plan.stats.meshesDrawn, 0) << "nor does its stage show in the world";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelViewHidden,
    ::testing::Values(
        HiddenCase{"element inactive", [](ui::ModelView& v, engine::Camera&,
                                          GameObject&) { v.gameObject().SetActive(false); }},
        HiddenCase{"component disabled",
                   [](ui::ModelView& v, engine::Camera&, GameObject&) { v.SetEnabled(false); }},
        HiddenCase{"stage gone",
                   [](ui::ModelView&, engine::Camera& c, GameObject&) {
                       // The camera's parent is the stage's root, so this switches off the box and
                       // the light along with the camera.
                       c.gameObject().transform().parent()->SetActive(false);
                   }},
        HiddenCase{"no camera of that name",
                   [](ui::ModelView& v, engine::Camera&, GameObject&) { v.view = "other"; }},
        HiddenCase{"panel faded below half",
                   [](ui::ModelView&, engine::Camera&, GameObject& canvas) {
                       // The group sits on the canvas, so the view gets its fade from an ancestor
                       // and not from a setting of its own.
                       canvas.AddComponent<ui::CanvasGroup>()->alpha = 0.4f;
                   }},
        HiddenCase{
            "masked away",
            [](ui::ModelView& v, engine::Camera&, GameObject& canvas) {
                GameObject* mask = canvas.engine().CreateGameObject("mask", &canvas);
                auto* rect = mask->AddComponent<ui::RectTransform>();
                // The mask covers x 650 to 750 from the canvas centre. The view, 400 further right
                // and 300 wide, covers 950 to 1250, so they do not overlap. Its first 10 pixels
                // are still on screen, which ends at 960, so the mask is what hides it.
                rect->anchoredPosition = {700, 0};
                rect->sizeDelta = {100, 100};
                mask->AddComponent<ui::Mask>();
                v.transform().SetParent(mask, false);
                v.gameObject().GetComponent<ui::RectTransform>()->anchoredPosition = {400, 0};
            }}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ModelViewWorld, StageStaysOutOfTheWorldAndTheWorldOutOfTheView) {
    GameObject* eye = engine_.CreateGameObject("Main Camera");
    eye->AddComponent<engine::Camera>();
    GameObject* ground = engine_.CreateGameObject("Ground");
    // The sphere at z 6 and the stage's box at z 5 both lie ahead of both cameras, so neither
    // would be left out for its position.
    ground->transform().localPosition = {0.0f, 0.0f, 6.0f};
    auto* groundMesh = ground->AddComponent<engine::MeshRenderer>();
    groundMesh->meshName = "Sphere";
    View(canvas_, {0, 0}, {300, 400});
    Stage();  // its box is in front of the world camera too

    const engine::FramePlan& plan = Frame();
    ASSERT_TRUE(plan.drawWorld);
    ASSERT_EQ(plan.opaque.size(), 1u);
    // The two objects use different built-in shapes, so comparing mesh pointers is enough to tell
    // which one was drawn.
    EXPECT_EQ(plan.opaque[0].mesh, groundMesh->mesh.get()) << "only the world's sphere";
    EXPECT_FALSE(plan.hasSun) << "the stage's key light lights only its stage";
    ASSERT_EQ(plan.views.size(), 1u);
    ASSERT_EQ(plan.views[0].opaque.size(), 1u);
    EXPECT_EQ(plan.views[0].opaque[0].mesh, stageBox_->mesh.get()) << "only the stage's box";
    EXPECT_EQ(engine_.Service<engine::RenderSystem>()->WorldCamera(),
              eye->GetComponent<engine::Camera>())
        << "a view camera never takes the world";
}

}  // namespace
