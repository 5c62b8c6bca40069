/*
 * Stops game time while the pause dialog is up. ShowPanel sets the time scale to 0 and HidePanel
 * sets it back to 1, so the two must stay paired. Resume relies on that by simply hiding the
 * panel, while restart and home hand the engine to the shared helpers.
 */
#include "game/ui/menus/PausePanel.h"

#include "engine/core/Engine.h"
#include "game/host/AdShow.h"
#include "game/ui/menus/MenuButtons.h"
#include "game/ui/menus/PlayOn.h"

void PausePanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("restartBtn", restartBtn);
    visitor.Field("homeBtn", homeBtn);
    visitor.Field("resumeBtn", resumeBtn);
}

void PausePanel::ShowPanel() {
    BasePanel::ShowPanel();
    engine().time().timeScale = 0.0f;
    AdShow::AdPause();
}

void PausePanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    // Always restores 1, not the scale found at the time of the show, so a level running at
    // another speed would come back at normal speed.
    engine().time().timeScale = 1.0f;
    AdShow::AdInGame();
}

void PausePanel::Init() {
    engine::Ref<PausePanel> self(this);
    auto wire = [self](const engine::Ref<engine::ui::Button>& button,
                       void (PausePanel::*action)()) {
        menus::OnClick(button, [self, action] {
            // The member function is called through the reference checked at click time, so a
            // handler left behind by a destroyed panel does nothing but play the sound.
            if (PausePanel* panel = self.get()) (panel->*action)();
            menus::PlayButtonSound();
        });
    };
    wire(restartBtn, &PausePanel::Restart);
    wire(homeBtn, &PausePanel::GoHome);
    wire(resumeBtn, &PausePanel::Resume);
}

void PausePanel::Restart() {
    menus::PlayOnWithStamina(engine(), menus::NextLevel::Same);
}

void PausePanel::GoHome() {
    menus::GoHome(engine());
}

void PausePanel::Resume() {
    // Hiding goes through the manager and leaves the time scale to HidePanel, which keeps the
    // restoring of time in one place.
    UIManager::Instance().HidePanel<PausePanel>();
}
