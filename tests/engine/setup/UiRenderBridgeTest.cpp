#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/setup/UiRenderBridge.h"
#include "engine/ui/Ui.h"

namespace {
struct Drawing {
    engine::Engine engine;
    engine::ui::UiSystem* ui = nullptr;
    engine::Renderer* renderer = nullptr;
    std::unique_ptr<engine::UiRenderBridge> bridge;
    std::vector<engine::Layer2D::Item> drawn;  // what reached the 2D layer last frame

    Drawing() {
        engine::Log::SetStderrEnabled(false);
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        ui = &engine::ui::Install(engine);
        engine::RendererSettings settings;
        settings.defaultFont = "fonts/BrawnSans.ttf";
        engine::InstallRenderer(engine, engine::CreateNullDevice(), settings);
        renderer = engine.Service<engine::Renderer>();
        renderer->SetFramebufferSize({1920, 1080});
        bridge = std::make_unique<engine::UiRenderBridge>(*ui, *renderer);
        renderer->AddOverlayPass([this](engine::Layer2D& layer) { drawn = layer.items(); });
    }
    template <class T>
    std::vector<const T*> Drawn() const {
        std::vector<const T*> found;
        for (const auto& item : drawn)
            if (const T* typed = std::get_if<T>(&item)) found.push_back(typed);
        return found;
    }
};
}  // namespace

TEST(UiRenderBridge, PanelTextsAndImagesReachTheTwoDLayer) {
    Drawing d;
    engine::GameObject* canvas =
        d.engine.Instantiate(*d.engine.resources().LoadTemplate("UI/Canvas"));
    ASSERT_NE(d.engine.resources().LoadTemplate("UI/DemoPanel"), nullptr);
    d.engine.Instantiate(*d.engine.resources().LoadTemplate("UI/DemoPanel"), canvas, false);
    d.engine.RunFrame(1.0 / 60.0);

    int titles = 0;
    for (const engine::Text2D* text : d.Drawn<engine::Text2D>())
        titles += text->text == "Brawn City";
    EXPECT_EQ(titles, 1);
    int textured = 0;
    for (const engine::Quad2D* quad : d.Drawn<engine::Quad2D>())
        textured += quad->texture != nullptr;
    EXPECT_GT(textured, 0);
    EXPECT_EQ(d.drawn.size(), d.ui->drawList().size());  // one 2D item per UI item, in order
}

TEST(UiRenderBridge, TexturesAreCachedAndFollowTheImagesPixels) {
    Drawing d;
    auto image = std::make_shared<engine::ui::PixelImage>(2, 2, glm::u8vec4{10, 20, 30, 255});
    auto first = d.bridge->TextureOf(image);
    EXPECT_EQ(d.bridge->TextureOf(image), first);  // same pixels: same upload
    EXPECT_EQ(first->pixels()[0], 10);
    const uint64_t uploaded = first->revision();

    image->SetPixel(0, 0, {200, 20, 30, 255});  // the image counts its own change
    auto second = d.bridge->TextureOf(image);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->pixels()[0], 200);
    EXPECT_GT(second->revision(), uploaded);  // the device uploads it again
    EXPECT_FALSE(second->mipmaps);
    EXPECT_EQ(second->pixels().data(), image->rgba.data()) << "the pixels are held once";
}

TEST(UiRenderBridge, TexturesFollowTheImagesSizeAndGoWithTheImage) {
    Drawing d;
    auto image = std::make_shared<engine::ui::PixelImage>(2, 2, glm::u8vec4{1, 2, 3, 4});
    std::weak_ptr<const engine::Texture> texture = d.bridge->TextureOf(image);
    const uint64_t uploaded = texture.lock()->revision();
    *image = engine::ui::PixelImage(4, 1, glm::u8vec4{5, 6, 7, 8});  // the image is remade
    auto remade = d.bridge->TextureOf(image);
    EXPECT_GT(remade->revision(), uploaded) << "the device uploads the new pixels";
    EXPECT_EQ(remade->width(), 4);
    EXPECT_EQ(remade->height(), 1);
    EXPECT_EQ(remade->pixels().size(), 16u);

    image->rgba.resize(3);  // pixels that do not fit the size are never handed to the device
    EXPECT_TRUE(remade->pixels().empty());

    image.reset();
    remade.reset();
    auto other = std::make_shared<engine::ui::PixelImage>(1, 1);
    d.bridge->TextureOf(other);  // the cache lets go of images nobody else holds
    EXPECT_TRUE(texture.expired());
}
