/*
 * Handles a lost level: ShowPanel plays the sound and reports the loss to the host, and the three
 * buttons lead to the next level, the same level or the main menu. Next waits for the answer of a
 * rewarded video, while restart and home go straight to the helpers shared with other panels.
 */
#include "game/ui/menus/LostPanel.h"

#include "engine/core/Engine.h"
#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/MenuButtons.h"
#include "game/ui/menus/PlayOn.h"

void LostPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("nextBtn", nextBtn);
    visitor.Field("restartBtn", restartBtn);
    visitor.Field("homeBtn", homeBtn);
}

void LostPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Lost");
    AdShow::AdLost();
    ClientIdeSystem::Control("onReqOperate", 4);
}

void LostPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdInGame();
}

void LostPanel::Init() {
    engine::Ref<LostPanel> self(this);
    // Binds a button to a member function. The panel is looked up again on each click, so a
    // handler that outlives it skips the action and just plays the sound.
    auto wire = [self](const engine::Ref<engine::ui::Button>& button, void (LostPanel::*action)()) {
        menus::OnClick(button, [self, action] {
            if (LostPanel* panel = self.get()) (panel->*action)();
            menus::PlayButtonSound();
        });
    };
    wire(nextBtn, &LostPanel::Next);
    wire(restartBtn, &LostPanel::Restart);
    wire(homeBtn, &LostPanel::GoHome);
}

void LostPanel::Next() {
    // Set ahead of the video request, so time runs at normal speed whatever the answer is.
    engine().time().timeScale = 1.0f;
    // The callback holds the engine and not the panel, so the level change still works if the
    // dialog is destroyed before the answer comes. The engine itself must outlive the request.
    engine::Engine* world = &engine();
    ClientIdeSystem::Control("ADShowVideo", "Next", true, [world](bool watched) {
        if (!watched) {
            AdShow::AdAlert("进入下一关失败!", "Failed to next level!");
            return;
        }
        BrawnManager& store = BrawnManager::Instance();
        store.tempLevelId = menus::LevelAfter(store.tempLevelId);
        world->LoadScene("LoadScene");
    });
    // This stands outside the callback, so the placement changes even when the video is not
    // watched.
    AdShow::AdInGame();
}

void LostPanel::Restart() {
    menus::PlayOnWithStamina(engine(), menus::NextLevel::Same);
}

void LostPanel::GoHome() {
    menus::GoHome(engine());
}
