#pragma once
// One engine run as the game has it, with the menus: tweens, UI with the
// game's layouts, null audio, the test host, a hand-driven wall clock, the
// receiver's templates (the real privacy-text view) and the scene chain. Time
// advances only through the engine's clock; the host answers only when told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTools.h"
#include "game/framework/BKMusic.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameScenes.h"
#include "game/framework/UIManager.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/ZoOperateFunction.h"
#include "game/progress/BrawnManager.h"
#include "game/progress/WallClock.h"
#include "game/ui/menus/MenuComponents.h"
#include "hosts/test/TestHost.h"

namespace standin {
// Stands in for the stamina reward dialog of the rewards screens.
class BrawnPanel final : public BasePanel {
    ENGINE_COMPONENT(BrawnPanel)

protected:
    void Init() override {}
};
}  // namespace standin

class MenuWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MenuWorld() {
        engine::Log::SetStderrEnabled(false);
        RegisterFrameworkComponents();
        RegisterMenuComponents();
        auto storage = std::make_unique<engine::MemorySettingsStorage>();
        storage_ = storage.get();
        engine.SetSettingsStorage(std::move(storage));
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::tween::Install(engine);
        engine::ui::Install(engine);
        UseContentPictures(engine);
        engine::InstallAudio(engine, {engine::AudioOutput::Null, false});
        WallClock::Install(engine, clock);
        for (const char* name : {"start", "loading", "menu"})
            defaultPictures.push_back(
                engine::ui::MakeSprite(name, std::make_shared<engine::PixelImage>(4, 4)));
        engine.resources().RegisterTemplate("Prefabs/DPrivacyPolicy", [](engine::Engine& e) {
            return e.resources().LoadTemplate("UI/DPrivacyPolicy");
        });
        engine.resources().RegisterTemplate("Prefabs/ZoOperate", [this](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate("ZoOperate");
            root->AddComponent<ZoOperateFunction>()->customizeImgArr = defaultPictures;
            return root;
        });
        RegisterGameScenes(engine);
        engine.sceneLoaded().Add(
            [this](const std::string& name, int) { scenesLoaded.push_back(name); });
    }

    /// The receiver and the audio manager on their persistent objects.
    void CreateManagers() {
        engine.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        engine.CreateGameObject("BKMusic")->AddComponent<BKMusic>();
    }
    /// A player who has been through the menu's first run already.
    void ReturningPlayer(int brawns, int levels) {
        engine.settings().SetInt("FirstTestValue", 1);
        BrawnManager::Instance().Brawns(brawns);
        BrawnManager::Instance().Levels(levels);
        BrawnManager::Instance().GetBrawnsTime(WallClock::Current().Now().GeneralText());
    }
    /// Registers "UI/BrawnPanel" as a bare dialog of the stand-in class.
    void StandInBrawnPanel() {
        engine.resources().RegisterTemplate("UI/BrawnPanel", [](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate("BrawnPanel");
            root->AddComponent<engine::ui::RectTransform>();
            root->AddComponent<standin::BrawnPanel>();
            e.CreateTemplate("body", root)->AddComponent<engine::ui::RectTransform>();
            return root;
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    /// Runs frames of 1/60 s until `seconds` of real time have passed.
    void Advance(double seconds) { engine.Advance(seconds, kFrame); }
    /// Taps the element at `path` through the event system; fails the test when it is not reached.
    void Tap(const std::string& path) {
        const auto tapped = engine::ui::tools::TapByPath(engine, path);
        ASSERT_TRUE(tapped.reached) << path << " not reached; hit " << tapped.hit;
    }
    /// The host's channel record, answering the oldest waiting request.
    void Channel(const std::string& json) { host->Answer("callChannel", json); }
    engine::GameObject* Find(const std::string& path) {
        return engine::ui::tools::FindByPath(engine, path);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* found = Find(path);
        return found && found->activeInHierarchy();
    }
    UIManager& ui() { return UIManager::Instance(); }
    BrawnManager& store() { return BrawnManager::Instance(); }
    const std::string& scene() const { return engine.activeSceneName(); }
    /// The settings a new run would read: the last saved document.
    engine::Settings Saved() const {
        auto copy = std::make_unique<engine::MemorySettingsStorage>();
        copy->document = storage_->document;
        return engine::Settings(std::move(copy));
    }
    /// Whether the host was asked to show the notice `text`.
    bool Alerted(const std::string& text) const { return host->Sent("ADShowAlert", text); }

    engine::Engine engine;
    engine::MemorySettingsStorage* storage_ = nullptr;
    std::shared_ptr<TestHost> host = TestHost::Install(engine);
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>();
    std::vector<SpriteRef> defaultPictures;
    std::vector<std::string> scenesLoaded;
};
