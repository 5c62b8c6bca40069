#include "game/framework/GameScenes.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/render/Image.h"
#include "engine/ui/ComponentFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/AdBtnAnime.h"
#include "game/framework/BKMusic.h"
#include "game/framework/ButtonAnime.h"
#include "game/framework/FDScene.h"
#include "game/framework/FDYScene.h"
#include "game/framework/GameScene.h"
#include "game/framework/LanguageComponents.h"
#include "game/framework/LanguageManager.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LoadHomeScene.h"
#include "game/framework/LoadPanel.h"
#include "game/framework/LoadScene.h"
#include "game/framework/MenuScene.h"
#include "game/framework/StartPanel.h"
#include "game/framework/StartScene.h"
#include "game/framework/backtomain.h"
#include "game/gameplay/city/CityComponents.h"
#include "game/gameplay/city/TrafficComponents.h"
#include "game/gameplay/enemies/BruteComponents.h"
#include "game/gameplay/enemies/EnemyComponents.h"
#include "game/gameplay/hero/HeroComponents.h"
#include "game/gameplay/missions/GameManager.h"
#include "game/gameplay/missions/LevelLoader.h"
#include "game/gameplay/missions/MissionBuilder.h"
#include "game/gameplay/missions/MissionComponents.h"
#include "game/host/AdShow.h"
#include "game/host/AdWidgetComponents.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/ZoPP.h"
#include "game/host/ZoPPDetails.h"
#include "game/host/ZoPPLoad.h"
#include "game/host/ZoPrivacyPolicy.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/rewards/RewardSetup.h"
#include "game/ui/shops/MenuShowroom.h"
#include "game/ui/shops/ShopComponents.h"
#include "game/webinput/WebInputComponents.h"

namespace {

/// A scene of one object named after its script.
template <class Script>
void AddScriptScene(engine::Engine& engine, std::string name) {
    engine.scenes().Add(std::move(name), [](engine::Engine& world) {
        world.CreateGameObject(std::string(Script().TypeName()))->template AddComponent<Script>();
    });
}

/// Layout texts are built in the language of the run, chosen by LanguageManager.
void UseRunLanguageForLayouts(engine::Engine& engine) {
    LanguageManager::UseForLayouts(engine, LanguageManager::mLanguage());
}

/// The run's persistent managers: the host receiver, the audio manager and the
/// language manager. The first scene brings them; the start scene brings those
/// still missing (a run that began there).
/// The language goes first: the receiver builds its privacy-text view when it is made.
void CreateRunManagers(engine::Engine& engine) {
    if (!LanguageManager::isLoad())
        engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    UseRunLanguageForLayouts(engine);
    if (!ClientIdeMessage::Instance())
        engine.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    if (!BKMusic::Instance()) engine.CreateGameObject("BKMusic")->AddComponent<BKMusic>();
}

/// A scene holding one copy of the layout "UI/" + name (a screen with its own canvas).
void AddLayoutScene(engine::Engine& engine, std::string scene, std::string layout,
                    bool withManagers) {
    engine.scenes().Add(std::move(scene), [layout, withManagers](engine::Engine& world) {
        if (withManagers) CreateRunManagers(world);
        if (engine::GameObject* screen = world.resources().LoadTemplate("UI/" + layout))
            AddWebTouchFeed(*world.Instantiate(*screen, nullptr, false));  // fingers in a page
    });
}

void BuildStartScene(engine::Engine& engine) {
    CreateRunManagers(engine);
    engine.CreateGameObject("StartScene")->AddComponent<StartScene>();
}

/// A level file that cannot be built: nothing of it stays, the player is told
/// and goes back to the main menu through the loading screen.
void RefuseLevel(engine::Engine& engine, const LevelError& error) {
    engine::Log::Error(error.what());
    for (engine::GameObject* root : engine.RootObjects())
        if (!root->persistent()) engine.Destroy(root);
    AdShow::AdAlert("关卡文件有误，无法开始", "This level could not be loaded");
    engine.LoadScene("LoadHomeScene");
}

/// The hero's marker and the minimap in the HUD's top-left corner, under the
/// health bar (the right side holds the pause button and the action buttons).
void BuildMinimap(engine::Engine& engine,
                  const std::vector<engine::Ref<engine::GameObject>>& heroes,
                  engine::GameObject* active) {
    for (const auto& hero : heroes) {
        auto* marker = hero->AddComponent<engine::MinimapMarker>();
        marker->color = {0.3f, 0.95f, 0.4f, 1.0f};
        marker->iconSize = 0.12f;
        marker->rotateWithObject = true;
        marker->drawOrder = 2;
    }
    auto* minimap = engine.CreateGameObject("Minimap")->AddComponent<engine::Minimap>();
    minimap->target = active;
    minimap->corner = engine::MinimapCorner::TopLeft;
    minimap->sizeFraction = 0.3f;
    minimap->marginFraction = 0.14f;
}

/// Level N: its file "levels/LevelN.json" (content/levels/FORMAT.md), the
/// heroes at its spawn with the camera rig, its things, the HUD, the
/// GameManager with its countdown, the intro box when it has one, the minimap.
void BuildLevel(engine::Engine& engine) {
    const int number = std::atoi(engine.activeSceneName().c_str() + std::strlen("Level"));
    LevelLoader::Level level;
    try {
        level = LevelLoader::Read(engine, number);
    } catch (const LevelError& error) {
        RefuseLevel(engine, error);
        return;
    }
    std::vector<engine::Ref<engine::GameObject>> heroes = BuildHeroSetup(engine, kHeroSkinCount);
    for (const auto& hero : heroes) {
        hero->transform().SetPosition(level.spawnAt);
        hero->transform().SetEulerAngles({0.0f, level.spawnYaw, 0.0f});
    }
    if (engine::GameObject* rig = engine.Find("CameraRig"))
        rig->transform().SetEulerAngles({0.0f, level.spawnYaw, 0.0f});
    missions::LevelCanvas(engine);
    try {
        LevelLoader::SpawnThings(engine, level, nullptr);
    } catch (const LevelError& error) {
        RefuseLevel(engine, error);
        return;
    }
    engine::GameObject* script = engine.CreateGameObject("GameScene");
    script->SetActive(false);  // the heroes are set before it wakes
    auto* scene = script->AddComponent<GameScene>();
    scene->players = heroes;
    script->SetActive(true);
    engine.CreateGameObject("GameManager")->AddComponent<GameManager>()->time = level.time;
    if (level.intro) missions::BuildIntroBox(engine);
    BuildMinimap(engine, heroes,
                 scene->playerScript ? &scene->playerScript->gameObject() : nullptr);
    if (engine::GameObject* icon = engine.resources().LoadTemplate("UI/AdIconCanvas"))
        engine.Instantiate(*icon);  // the host's icon ads show over the level too
}

}  // namespace

void RegisterFrameworkComponents() {
    engine::ui::ComponentFactory::Register<StartPanel>();
    engine::ui::ComponentFactory::Register<LoadPanel>();
    engine::ui::ComponentFactory::Register<ButtonAnime>();
    engine::ui::ComponentFactory::Register<AdBtnAnime>();
    engine::ui::ComponentFactory::Register<BKMusic>();
    engine::ui::ComponentFactory::Register<StartScene>();
    engine::ui::ComponentFactory::Register<MenuScene>();
    engine::ui::ComponentFactory::Register<LoadScene>();
    engine::ui::ComponentFactory::Register<LoadHomeScene>();
    engine::ui::ComponentFactory::Register<GameScene>();
    engine::ui::ComponentFactory::Register<FDScene>();
    engine::ui::ComponentFactory::Register<FDYScene>();
    engine::ui::ComponentFactory::Register<backtomain>();
    engine::ui::ComponentFactory::Register<ZoPP>();
    engine::ui::ComponentFactory::Register<ZoPrivacyPolicy>();
    engine::ui::ComponentFactory::Register<ZoPPDetails>();
    engine::ui::ComponentFactory::Register<ZoPPLoad>();
    RegisterLanguageComponents();
    RegisterAdWidgetComponents();
    RegisterHeroComponents();
    RegisterEnemyComponents();
    RegisterBruteComponents();
    RegisterShopComponents();
    RegisterRewardComponents();
    RegisterWebInputComponents();
    RegisterTrafficComponents();
    RegisterCityComponents();
    RegisterMissionComponents();
}

void UseContentPictures(engine::Engine& engine) {
    engine::ui::UiSystem* ui = engine::ui::Find(engine);
    if (!ui) return;
    ui->sprites().SetImageDecoder([](std::span<const uint8_t> bytes,
                                     std::string& error) -> std::optional<engine::PixelImage> {
        engine::ImageResult decoded = engine::DecodeImage(bytes);
        if (!decoded.ok()) {
            error = decoded.error;
            return std::nullopt;
        }
        engine::PixelImage image;
        image.width = decoded.image.width;
        image.height = decoded.image.height;
        image.rgba = std::move(decoded.image.rgba);
        return image;
    });
}

void RegisterGameScenes(engine::Engine& engine) {
    AddLayoutScene(engine, "FirstScene", "ZoPP", true);
    engine.scenes().Add("StartScene", BuildStartScene);
    AddLayoutScene(engine, "ZoPrivacyPolicy", "ZoPrivacyPolicy", false);
    engine.scenes().Add("MainScene", BuildMenuScene);
    AddScriptScene<LoadScene>(engine, "LoadScene");
    AddScriptScene<LoadHomeScene>(engine, "LoadHomeScene");
    for (int level = 1; level <= BrawnManager::MaxLevel; ++level)
        engine.scenes().Add("Level" + std::to_string(level), BuildLevel);
}
