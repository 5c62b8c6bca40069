/*
 * Wires a two-button dialog in which both buttons play the click sound and hide it, while okBtm
 * first asks the host for the side bar.
 */
#include "game/ui/menus/SidebarPanel.h"

#include "game/host/AdShow.h"
#include "game/ui/menus/MenuButtons.h"

void SidebarPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("okBtm", okBtm);
    visitor.Field("closeBtn", closeBtn);
}

void SidebarPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void SidebarPanel::Init() {
    menus::OnClick(okBtm, [] {
        // The host request goes out before the panel starts to hide; closeBtn makes no such
        // request.
        AdShow::AdSideBar();
        menus::PlayButtonSound();
        UIManager::Instance().HidePanel<SidebarPanel>();
    });
    menus::OnClick(closeBtn, [] {
        menus::PlayButtonSound();
        UIManager::Instance().HidePanel<SidebarPanel>();
    });
}
