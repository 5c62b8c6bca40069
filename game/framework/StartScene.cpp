/*
 * Restores the time scale, starts the music and shows the start screen. The music player is
 * optional: without one a warning is logged and the screen still appears.
 */
#include "game/framework/StartScene.h"

#include "engine/core/Engine.h"
#include "game/framework/BKMusic.h"
#include "game/framework/StartPanel.h"
#include "game/framework/UIManager.h"

void StartScene::Start() {
    engine().time().timeScale = 1.0f;
    if (BKMusic* music = BKMusic::Instance())
        music->PlayMusic("Sounds/BGM");
    else
        engine::Log::Warn("StartScene: no BKMusic in this run, the music stays off");
    UIManager::Instance().ShowPanel<StartPanel>();
}
