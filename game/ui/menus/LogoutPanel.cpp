/*
 * Asks the player to confirm a logout and passes a yes on to the host through AdShow. Showing and
 * hiding both run the base panel's part first and switch the placement afterwards.
 */
#include "game/ui/menus/LogoutPanel.h"

#include "game/host/AdShow.h"
#include "game/ui/menus/MenuButtons.h"

void LogoutPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("noBtn", noBtn);
    visitor.Field("yesBtn", yesBtn);
}

void LogoutPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void LogoutPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void LogoutPanel::Init() {
    menus::OnClick(noBtn, [] {
        UIManager::Instance().HidePanel<LogoutPanel>();
        menus::PlayButtonSound();
    });
    engine::Ref<LogoutPanel> self(this);
    menus::OnClick(yesBtn, [self] {
        // The panel is looked up at click time, so a click after it is gone asks for no logout but
        // still plays the sound.
        if (LogoutPanel* panel = self.get()) panel->LogoutGame();
        menus::PlayButtonSound();
    });
}

void LogoutPanel::LogoutGame() {
    AdShow::AdLogout();
}
