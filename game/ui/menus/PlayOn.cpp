/*
 * Plays the current or following level in exchange for one brawn, or leaves for the home scene,
 * with time scale put back to 1 first in both cases.
 */
#include "game/ui/menus/PlayOn.h"

#include "engine/core/Engine.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/MenuButtons.h"

namespace menus {

int LevelAfter(int level) {
    // With MaxLevel at 10, level 9 gives 10 and level 10 gives 1.
    return level + 1 > BrawnManager::MaxLevel ? 1 : level + 1;
}

bool PlayOnWithStamina(engine::Engine& engine, NextLevel next) {
    engine.time().timeScale = 1.0f;
    BrawnManager& store = BrawnManager::Instance();
    if (store.Brawns() <= 0) {
        ShowPanelNamed("BrawnPanel");
        return false;
    }
    store.Brawns(store.Brawns() - 1);
    // The new id is stored before the scene load is requested, so the load starts with the right
    // level.
    if (next == NextLevel::Advance) store.tempLevelId = LevelAfter(store.tempLevelId);
    engine.LoadScene("LoadScene");
    AdShow::AdInGame();
    return true;
}

void GoHome(engine::Engine& engine) {
    engine.time().timeScale = 1.0f;
    engine.LoadScene("LoadHomeScene");
    AdShow::AdHome();
}

}  // namespace menus
