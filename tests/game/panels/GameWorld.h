#pragma once
// One engine run as the game has it: tweens, UI (the game's layouts from
// content/ui), null audio, the test host, the templates the receiver needs
// and the receiver itself. Time advances through the engine's clock only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/GameScenes.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/ZoOperateFunction.h"
#include "game/ui/menus/MenuComponents.h"
#include "hosts/test/TestHost.h"

class GameWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GameWorld() {
        engine::Log::SetStderrEnabled(false);
        RegisterFrameworkComponents();
        RegisterMenuComponents();
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::tween::Install(engine);
        engine::ui::Install(engine);
        UseContentPictures(engine);
        engine::InstallAudio(engine, {engine::AudioOutput::Null, false});
        for (const char* name : {"start", "loading", "menu"})
            defaultPictures.push_back(
                engine::ui::MakeSprite(name, std::make_shared<engine::PixelImage>(4, 4)));
        engine.resources().RegisterTemplate("Prefabs/DPrivacyPolicy", [](engine::Engine& e) {
            return e.CreateTemplate("DPrivacyPolicy");
        });
        engine.resources().RegisterTemplate("Prefabs/ZoOperate", [this](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate("ZoOperate");
            root->AddComponent<ZoOperateFunction>()->customizeImgArr = defaultPictures;
            return root;
        });
    }

    /// The receiver on its persistent object "ClientIdeMessage".
    ClientIdeMessage* CreateReceiver() {
        return engine.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    /// Runs frames of 1/60 s until `seconds` of real time have passed.
    void Advance(double seconds) { engine.Advance(seconds, kFrame); }

    engine::Engine engine;
    std::shared_ptr<TestHost> host = TestHost::Install(engine);
    std::vector<SpriteRef> defaultPictures;
};
