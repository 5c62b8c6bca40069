/*
 * Runs the quit confirmation. ShowPanel gives AdShow::AdQuitFrom two callbacks, one that opens the
 * dialog and one that quits without it; the quit callback and the yes button share ExitGame.
 */
#include "game/ui/menus/ExitPanel.h"

#include "game/host/AdShow.h"
#include "game/ui/menus/MenuButtons.h"

void ExitPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("noBtn", noBtn);
    visitor.Field("yesBtn", yesBtn);
}

void ExitPanel::ShowPanel() {
    engine::Ref<ExitPanel> self(this);
    AdShow::AdQuitFrom(
        [self] {
            AdShow::AdCom();
            // The qualified name calls the base version directly. A plain ShowPanel call is
            // virtual and would land in this override again, asking the host once more without
            // end.
            if (ExitPanel* panel = self.get()) panel->BasePanel::ShowPanel();
        },
        [self] {
            // The quit must go through even when the panel is already gone, so the host is then
            // asked directly.
            if (ExitPanel* panel = self.get())
                panel->ExitGame();
            else
                AdShow::AdQuit();
        });
}

void ExitPanel::Init() {
    menus::OnClick(noBtn, [] {
        UIManager::Instance().HidePanel<ExitPanel>();
        menus::PlayButtonSound();
    });
    engine::Ref<ExitPanel> self(this);
    menus::OnClick(yesBtn, [self] {
        if (ExitPanel* panel = self.get()) panel->ExitGame();
        menus::PlayButtonSound();
    });
}

void ExitPanel::ExitGame() {
    UIManager::Instance().HidePanel<ExitPanel>();
    AdShow::AdQuit();
}
