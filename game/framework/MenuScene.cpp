/*
 * Opens the main menu and schedules one message to the host. The time scale is restored first
 * because the message's delay counts game time and would not elapse at 0.
 */
#include "game/framework/MenuScene.h"

#include "engine/core/Engine.h"
#include "game/framework/UIManager.h"
#include "game/host/ClientIdeSystem.h"

void MenuScene::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("bikeItems", bikeItems);
}

void MenuScene::Start() {
    engine().time().timeScale = 1.0f;
    UIManager::Instance().ShowPanel("MainPanel");  // by name: the menus build on the framework
    Invoke([] { ClientIdeSystem::Control("onReqOperate", 1); }, 0.5f);
}
