/*
 * Records a win as it is shown and offers three ways on. ShowPanel updates the unlocked levels
 * through BrawnManager, and the buttons hand over to the shared functions in PlayOn, which handle
 * stamina, time scale and scene loading.
 */
#include "game/ui/menus/WinPanel.h"

#include "engine/core/Engine.h"
#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/MenuButtons.h"
#include "game/ui/menus/PlayOn.h"

void WinPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("nextBtn", nextBtn);
    visitor.Field("restartBtn", restartBtn);
    visitor.Field("homeBtn", homeBtn);
}

void WinPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Win");
    BrawnManager& store = BrawnManager::Instance();
    // Replaying an old level unlocks nothing: with Levels() at 5, winning level 3 skips this,
    // while winning level 5 calls NextLevel.
    if (store.tempLevelId >= store.Levels()) store.NextLevel();
    AdShow::AdWin();
    ClientIdeSystem::Control("onReqOperate", 3);
}

void WinPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdInGame();
}

void WinPanel::Init() {
    engine::Ref<WinPanel> self(this);
    // Binds a button to a member function; the click does nothing but play the sound if the panel
    // no longer resolves.
    auto wire = [self](const engine::Ref<engine::ui::Button>& button, void (WinPanel::*action)()) {
        menus::OnClick(button, [self, action] {
            if (WinPanel* panel = self.get()) (panel->*action)();
            menus::PlayButtonSound();
        });
    };
    wire(nextBtn, &WinPanel::Next);
    wire(restartBtn, &WinPanel::Restart);
    wire(homeBtn, &WinPanel::GoHome);
}

void WinPanel::Next() {
    // The result is ignored: with no brawns left, PlayOnWithStamina opens the stamina panel itself
    // and no scene loads.
    menus::PlayOnWithStamina(engine(), menus::NextLevel::Advance);
}

void WinPanel::Restart() {
    menus::PlayOnWithStamina(engine(), menus::NextLevel::Same);
}

void WinPanel::GoHome() {
    menus::GoHome(engine());
}
