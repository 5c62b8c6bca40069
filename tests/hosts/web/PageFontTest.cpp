// The page replacing the font texts are drawn with.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "web/PageFont.h"

namespace {

// Runs against a null device, so the renderer and its default font exist without a window or GPU.
class PageFontTest : public ::testing::Test {
protected:
    // The content root is set before the renderer is installed because the default font's path is
    // relative to it; PageFont goes in last, when the renderer is already there.
    PageFontTest() {
        engine::Log::SetStderrEnabled(false);
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::RendererSettings settings;
        settings.defaultFont = "fonts/BrawnSans.ttf";
        engine::InstallRenderer(engine, engine::CreateNullDevice(), settings);
        font = hosts::PageFont::Install(engine);
    }
    engine::Renderer& renderer() { return *engine.Service<engine::Renderer>(); }

    engine::Engine engine;
    hosts::PageFont* font = nullptr;
};

TEST_F(PageFontTest, AFontFileBecomesTheDefaultFont) {
    const auto before = renderer().defaultFont();
    ASSERT_NE(before, nullptr);
    engine::LogCapture log;
    // Goes through the object and method names, not the font pointer, so renaming either breaks
    // this test; exactly one component must take the message.
    EXPECT_EQ(engine.Find("BrawnPage")
                  ->SendMessageToComponents("UseFont", BRAWN_CONTENT_DIR "/fonts/BrawnSans.ttf"),
              1);
    // The file is the same one as before, so only a changed pointer shows that a new font took
    // over.
    EXPECT_NE(renderer().defaultFont(), before);
    ASSERT_NE(renderer().defaultFont(), nullptr);
    EXPECT_TRUE(log.Contains("page font: texts now use "));
}

TEST_F(PageFontTest, AMissingOrBrokenFileChangesNothing) {
    const auto before = renderer().defaultFont();
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case& c :
         {Case{"/nonexistent/font.ttf", "page font: cannot read /nonexistent/font.ttf"},
          Case{BRAWN_PAGE_FILE, "is not a font"}}) {
        // A fresh capture per case keeps one case's messages out of the next check.
        engine::LogCapture log;
        font->UseFont(c.path);
        EXPECT_TRUE(log.Contains(c.logged)) << c.path;
        EXPECT_EQ(renderer().defaultFont(), before) << c.path;
    }
}

}  // namespace
