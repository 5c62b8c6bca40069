#pragma once
// SidebarPanel: invites the player to the host's side card; OK asks the host to
// show it ("onShowSideCardView"). No screen of the game opens it yet.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class SidebarPanel final : public BasePanel {
    ENGINE_COMPONENT(SidebarPanel)

public:
    engine::Ref<engine::ui::Button> okBtm;
    engine::Ref<engine::ui::Button> closeBtn;

    /// Base fade-in, then the in-game placement.
    void ShowPanel() override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
