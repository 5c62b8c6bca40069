// InstallEngine puts every module into the run once, and the frame's systems
// run in their written order: the UI's draw list of a frame is the one the
// renderer draws in that frame.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/effects/Effects.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Http.h"
#include "engine/render/Render.h"
#include "engine/render/RenderDevice.h"
#include "engine/setup/EngineSetup.h"
#include "engine/setup/UiRenderBridge.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace {
struct InstalledRun {
    engine::Engine engine;
    std::vector<std::string> texts;  // the texts of the UI list the renderer drew last frame

    InstalledRun() {
        engine::Log::SetStderrEnabled(false);
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::EngineSetup setup;
        setup.platform = std::make_shared<engine::platform::HeadlessPlatform>(
            engine::platform::PlatformConfig{});
        setup.http = engine::platform::HttpClient::Create();
        setup.audio = {engine::AudioOutput::Null, false};
        setup.device = engine::CreateNullDevice();
        engine::InstalledEngine installed = engine::InstallEngine(engine, std::move(setup));
        // The renderer draws the UI's own list (UiRenderBridgeTest): read it as the frame is
        // drawn, after the passes added before this one.
        const engine::DrawList2D& ui = installed.ui.drawList();
        installed.renderer.AddOverlayPass([this, &ui](engine::DrawList2D&) {
            texts.clear();
            for (const auto& item : ui.items())
                if (const auto* text = std::get_if<engine::Text2D>(&item))
                    texts.push_back(text->text);
        });
    }
};
}  // namespace

TEST(EngineSetup, InstallsEveryModule) {
    InstalledRun run;
    engine::Engine& e = run.engine;
    EXPECT_NE(e.Service<engine::platform::Platform>(), nullptr);
    EXPECT_NE(e.Service<engine::AudioService>(), nullptr);
    EXPECT_NE(engine::tween::TweenManager::Of(e), nullptr);
    EXPECT_NE(e.Service<engine::ui::UiSystem>(), nullptr);
    EXPECT_NE(e.Service<engine::Renderer>(), nullptr);
    EXPECT_NE(e.Service<engine::RenderSystem>(), nullptr);
    EXPECT_NE(e.Service<engine::UiRenderBridge>(), nullptr);
    EXPECT_NE(e.Service<engine::PhysicsWorld>(), nullptr);
    EXPECT_NE(e.Service<engine::AnimationSystem>(), nullptr);
    EXPECT_NE(e.Service<engine::DebugDraw>(), nullptr);
    // The modules' own installers hand back what is there rather than a second copy.
    EXPECT_EQ(&engine::ui::Install(e), e.Service<engine::ui::UiSystem>());
    EXPECT_EQ(&engine::tween::Install(e), engine::tween::TweenManager::Of(e));
}

TEST(EngineSetup, TheRendererDrawsTheUiOfTheSameFrame) {
    InstalledRun run;
    engine::Engine& e = run.engine;
    engine::GameObject* canvas = e.Instantiate(*e.resources().LoadTemplate("UI/Canvas"));
    ASSERT_NE(e.resources().LoadTemplate("UI/DemoPanel"), nullptr);
    engine::GameObject* panel =
        e.Instantiate(*e.resources().LoadTemplate("UI/DemoPanel"), canvas, false);
    e.RunFrame(1.0 / 60.0);
    ASSERT_NE(std::find(run.texts.begin(), run.texts.end(), "Brawn City"), run.texts.end());

    for (engine::ui::Text* text : panel->GetComponentsInChildren<engine::ui::Text>())
        if (text->text == "Brawn City") text->text = "Changed this frame";
    e.RunFrame(1.0 / 60.0);
    EXPECT_NE(std::find(run.texts.begin(), run.texts.end(), "Changed this frame"), run.texts.end());
    EXPECT_EQ(std::find(run.texts.begin(), run.texts.end(), "Brawn City"), run.texts.end());
}
