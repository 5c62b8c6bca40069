/*
 * Checks that what the UI lists is what the renderer draws. A small scene is run for a frame, and
 * the renderer's plan is compared with one planned by hand from the same list and resources. Other
 * tests follow the list as its canvas is switched off and on, and check that both sides measure
 * text alike. The UI system and the renderer must be installed before the bridge that joins them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/FramePlanner.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/setup/UiRenderBridge.h"
#include "engine/ui/Ui.h"

namespace {
namespace ui = engine::ui;

struct Drawing {
    engine::Engine engine;
    ui::UiSystem* ui = nullptr;
    engine::Renderer* renderer = nullptr;
    // Declared after the engine and so destroyed before it, while the UI system and renderer it
    // was given still exist.
    std::unique_ptr<engine::UiRenderBridge> bridge;
    engine::GameObject* canvas = nullptr;

    Drawing() {
        engine::Log::SetStderrEnabled(false);
        // Comes before the renderer is installed, so that the relative font path in its settings
        // has a root to be found under.
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        ui = &ui::Install(engine);
        engine::RendererSettings settings;
        settings.defaultFont = "fonts/BrawnSans.ttf";
        engine::InstallRenderer(engine, engine::CreateNullDevice(), settings);
        renderer = engine.Service<engine::Renderer>();
        renderer->SetFramebufferSize({1920, 1080});
        bridge = std::make_unique<engine::UiRenderBridge>(*ui, *renderer);
        canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
    }
    engine::GameObject* Element(const char* name, engine::GameObject* parent, glm::vec2 position,
                                glm::vec2 size) {
        engine::GameObject* object = engine.CreateGameObject(name, parent);
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }
    // Picks the items of one kind, in list order. The pointers lead into the UI's own list, so use
    // them before another frame rebuilds it.
    template <class T>
    std::vector<const T*> Listed() const {
        std::vector<const T*> found;
        for (const auto& item : ui->drawList().items())
            if (const T* typed = std::get_if<T>(&item)) found.push_back(typed);
        return found;
    }
};
}  // namespace

// The renderer draws the UI's own list: planning that list by hand gives exactly the
// frame the renderer drew, so every field of every kind of item reached it.
TEST(UiRenderBridge, EveryKindOfItemReachesTheRendererUnchanged) {
    Drawing d;
    engine::GameObject* view = d.Element("view", d.canvas, {0, 0}, {400, 200});
    view->AddComponent<ui::Mask>();
    // The image spans x 0 to 300 from the centre while the mask ends at 200, so the clip really
    // cuts it.
    auto* clipped = d.Element("clipped", view, {150, 0}, {300, 100})->AddComponent<ui::Image>();
    clipped->SetSprite("@rounded");
    clipped->color = {1.0f, 0.5f, 0.0f, 1.0f};
    auto* wheel = d.Element("wheel", d.canvas, {-500, 0}, {200, 200})->AddComponent<ui::Image>();
    wheel->SetSprite("@circle");
    wheel->type = ui::Image::Type::Filled;
    wheel->fillMethod = ui::Image::FillMethod::Radial360;
    // A partial radial fill is not a rectangle, which is why the wheel is listed as triangles and
    // not as a quad.
    wheel->fillAmount = 0.6f;
    auto* title = d.Element("title", d.canvas, {0, 300}, {600, 120})->AddComponent<ui::Text>();
    title->text = "拳力 City";
    title->fontSize = 48.0f;
    title->alignment = ui::Text::Alignment::MiddleCenter;
    title->outline = true;
    title->shadow = true;
    d.engine.RunFrame(1.0 / 60.0);

    // The fixture makes each kind, with a clip, a texture, an outline and a shadow.
    const auto quads = d.Listed<engine::Quad2D>();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0]->clip.has_value());
    EXPECT_NE(quads[0]->image, nullptr);
    const auto triangles = d.Listed<engine::Triangles2D>();
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_NE(triangles[0]->image, nullptr);
    const auto texts = d.Listed<engine::Text2D>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GT(texts[0]->outline, 0.0f);
    EXPECT_NE(texts[0]->shadowOffset, glm::vec2(0.0f));

    engine::PlannerResources resources;
    // The hand-made plan borrows the renderer's own textures, atlas and font. With others, texture
    // coordinates and glyph metrics could differ even if the list arrived intact.
    resources.white = d.renderer->whiteTexture().get();
    resources.particleDot = d.renderer->particleDotTexture().get();
    resources.atlas = &d.renderer->glyphAtlas();
    resources.defaultFont = d.renderer->defaultFont();
    engine::FramePlanner byHand;
    engine::FramePlan expected;
    const engine::DrawList2D* layers[] = {&d.ui->drawList()};
    byHand.Plan(engine::RenderList{}, {1920, 1080}, resources, engine::ShadowSettings{}, expected,
                layers);

    const engine::FramePlan& drawn = d.renderer->lastPlan();
    // a clipped quad, the wheel's triangles, and the title's 6 glyphs in 10 passes (shadow,
    // 8 outline, text)
    ASSERT_GE(expected.stats.quads2D, 1 + 1 + 10 * 6);
    // The sizes are asserted first because the loop indexes both arrays with one counter; the
    // batches below follow the same pattern.
    ASSERT_EQ(drawn.vertices2D.size(), expected.vertices2D.size());
    for (size_t i = 0; i < expected.vertices2D.size(); ++i) {
        EXPECT_EQ(drawn.vertices2D[i].position, expected.vertices2D[i].position) << i;
        EXPECT_EQ(drawn.vertices2D[i].uv, expected.vertices2D[i].uv) << i;
        EXPECT_EQ(drawn.vertices2D[i].color, expected.vertices2D[i].color) << i;
    }
    ASSERT_EQ(drawn.batches2D.size(), expected.batches2D.size());
    for (size_t i = 0; i < expected.batches2D.size(); ++i) {
        EXPECT_EQ(drawn.batches2D[i].clipped, expected.batches2D[i].clipped) << i;
        EXPECT_EQ(drawn.batches2D[i].scissor, expected.batches2D[i].scissor) << i;
        EXPECT_EQ(drawn.batches2D[i].quadCount, expected.batches2D[i].quadCount) << i;
    }
    EXPECT_TRUE(drawn.batches2D.front().clipped) << "the masked quad keeps its clip";
    // Compares addresses, not contents: the texture must refer to the sprite's pixel memory, so an
    // equal copy would fail.
    EXPECT_EQ(drawn.batches2D.front().texture->pixels().data(), quads[0]->image->rgba.data())
        << "the quad samples its sprite's own pixels";
}

TEST(UiRenderBridge, PanelTextsAndImagesAreDrawnEachFrame) {
    Drawing d;
    ASSERT_NE(d.engine.resources().LoadTemplate("UI/DemoPanel"), nullptr);
    d.engine.Instantiate(*d.engine.resources().LoadTemplate("UI/DemoPanel"), d.canvas, false);
    d.engine.RunFrame(1.0 / 60.0);
    int titles = 0;
    // Adds the comparison as 0 or 1, so a title listed twice would be noticed as well as a missing
    // one.
    for (const engine::Text2D* text : d.Listed<engine::Text2D>())
        titles += text->text == "Brawn City";
    EXPECT_EQ(titles, 1);
    const int first = d.renderer->lastStats().quads2D;
    EXPECT_GT(first, 0);

    d.canvas->SetActive(false);  // the UI's list empties: nothing of it is drawn any more
    d.engine.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(d.ui->drawList().empty());
    EXPECT_EQ(d.renderer->lastStats().quads2D, 0);
    d.canvas->SetActive(true);
    d.engine.RunFrame(1.0 / 60.0);
    // Coming back to the same count shows that the pause neither lost items nor left some behind
    // to be drawn twice.
    EXPECT_EQ(d.renderer->lastStats().quads2D, first);
}

TEST(UiRenderBridge, TheUiMeasuresWithTheRenderersFont) {
    Drawing d;
    // The huge width rules out wrapping. Equality is exact because both calls should end in the
    // same measuring code; a small difference would let text leave the space the UI laid out for
    // it.
    const glm::vec2 measured = d.ui->textMeasurer().Measure("Brawn City", 36.0f, 1e9f, 1.0f);
    EXPECT_EQ(measured, d.renderer->Measure("Brawn City", 36.0f, 1e9f));
    EXPECT_GT(measured.x, 0.0f);
}
