#include "game/framework/GameScenes.h"
#include "game/framework/LevelBackdrop.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/ui/ComponentFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/AdBtnAnime.h"
#include "game/framework/BKMusic.h"
#include "game/framework/ButtonAnime.h"
#include "game/framework/FDScene.h"
#include "game/framework/FDYScene.h"
#include "game/framework/FirstSceneGate.h"
#include "game/framework/GamePanel.h"
#include "game/framework/GameScene.h"
#include "game/framework/LanguageManager.h"
#include "game/framework/LoadHomeScene.h"
#include "game/framework/LoadPanel.h"
#include "game/framework/LoadScene.h"
#include "game/framework/MainPanel.h"
#include "game/framework/MenuScene.h"
#include "game/framework/StartPanel.h"
#include "game/framework/StartScene.h"
#include "game/framework/backtomain.h"
#include "game/host/ClientIdeMessage.h"
#include "game/progress/BrawnManager.h"
#include "game/webinput/WebInputComponents.h"

namespace {

template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}

/// A scene of one object named after its script.
template <class Script>
void AddScriptScene(engine::Engine& engine, std::string name) {
    engine.scenes().Add(std::move(name), [](engine::Engine& world) {
        world.CreateGameObject(std::string(Script().TypeName()))->template AddComponent<Script>();
    });
}

/// Layout texts are built in the language of the run, chosen by LanguageManager.
void UseRunLanguageForLayouts(engine::Engine& engine) {
    if (engine::ui::UiSystem* ui = engine::ui::Find(engine))
        ui->SetLanguage(LanguageManager::mLanguage() == Language::Chinese
                            ? engine::ui::UiLanguage::Chinese
                            : engine::ui::UiLanguage::English);
}

void BuildStartScene(engine::Engine& engine) {
    engine.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    engine.CreateGameObject("BKMusic")->AddComponent<BKMusic>();
    engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    UseRunLanguageForLayouts(engine);
    engine.CreateGameObject("StartScene")->AddComponent<StartScene>();
}

void BuildLevel(engine::Engine& engine) {
    BuildCityBackdrop(engine);
    std::vector<engine::Ref<engine::GameObject>> heroes;
    for (int skin = 0; skin < kHeroSkinCount; ++skin)
        heroes.emplace_back(engine.CreateGameObject("Hero" + std::to_string(skin)));
    DressHeroes(heroes);
    engine::GameObject* script = engine.CreateGameObject("GameScene");
    script->SetActive(false);  // the heroes are set before it wakes
    script->AddComponent<GameScene>()->players = std::move(heroes);
    script->SetActive(true);
}

}  // namespace

void RegisterFrameworkComponents() {
    RegisterClass<StartPanel>();
    RegisterClass<LoadPanel>();
    RegisterClass<MainPanel>();
    RegisterClass<GamePanel>();
    RegisterClass<ButtonAnime>();
    RegisterClass<AdBtnAnime>();
    RegisterClass<BKMusic>();
    RegisterClass<StartScene>();
    RegisterClass<MenuScene>();
    RegisterClass<LoadScene>();
    RegisterClass<LoadHomeScene>();
    RegisterClass<GameScene>();
    RegisterClass<FDScene>();
    RegisterClass<FDYScene>();
    RegisterClass<backtomain>();
    RegisterClass<FirstSceneGate>();
    RegisterWebInputComponents();
}

void UseContentPictures(engine::Engine& engine) {
    engine::ui::UiSystem* ui = engine::ui::Find(engine);
    if (!ui) return;
    ui->sprites().SetImageDecoder([](std::span<const uint8_t> bytes,
                                     std::string& error) -> std::optional<engine::ui::PixelImage> {
        engine::ImageResult decoded = engine::DecodeImage(bytes);
        if (!decoded.ok()) {
            error = decoded.error;
            return std::nullopt;
        }
        engine::ui::PixelImage image;
        image.width = decoded.image.width;
        image.height = decoded.image.height;
        image.rgba = std::move(decoded.image.rgba);
        return image;
    });
}

void RegisterGameScenes(engine::Engine& engine) {
    AddScriptScene<FirstSceneGate>(engine, "FirstScene");
    engine.scenes().Add("StartScene", BuildStartScene);
    AddScriptScene<MenuScene>(engine, "MainScene");
    AddScriptScene<LoadScene>(engine, "LoadScene");
    AddScriptScene<LoadHomeScene>(engine, "LoadHomeScene");
    for (int level = 1; level <= BrawnManager::MaxLevel; ++level)
        engine.scenes().Add("Level" + std::to_string(level), BuildLevel);
}
