/*
 * Clears away the previous scene's panels and shows the loading screen, whose end callback picks
 * the next scene. StartLoadingScreen serves both loading scenes, which differ only in the action
 * they pass.
 */
#include "game/framework/LoadScene.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/LoadPanel.h"
#include "game/framework/UIManager.h"
#include "game/progress/BrawnManager.h"

void StartLoadingScreen(engine::Component& script, std::function<void()> action) {
    // By class name: some of these panels belong to screens that may not be in the build.
    static constexpr std::array<std::string_view, 6> kPanelsLeftBehind{
        "WinPanel", "LostPanel", "PausePanel", "LevelPanel", "MainPanel", "GamePanel"};
    // The bar's tweens run on game time, so a time scale left at 0 by the old scene would stop
    // them and the action would never run.
    script.engine().time().timeScale = 1.0f;
    UIManager& ui = UIManager::Instance();
    for (std::string_view panel : kPanelsLeftBehind) ui.HidePanel(panel);
    if (LoadPanel* loading = ui.ShowPanel<LoadPanel>()) loading->GoMain(std::move(action));
}

void LoadScene::Start() {
    engine::Engine* engine = &this->engine();
    StartLoadingScreen(*this, [engine] {
        // Read when the bar is full, not when the scene starts; a tempLevelId of 1 loads "Level1".
        const int level = BrawnManager::Instance().tempLevelId;
        engine::Log::Info("关卡:" + std::to_string(level));
        engine->LoadScene("Level" + std::to_string(level));
    });
}
