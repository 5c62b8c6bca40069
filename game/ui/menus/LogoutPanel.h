#pragma once
// LogoutPanel: confirms logging out; yes asks the host to log out ("onLogout")
// and the dialog stays open while the host handles it.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class LogoutPanel final : public BasePanel {
    ENGINE_COMPONENT(LogoutPanel)

public:
    engine::Ref<engine::ui::Button> noBtn;
    engine::Ref<engine::ui::Button> yesBtn;

    /// The host's logout.
    void LogoutGame();

    /// Base fade-in, then the common placement.
    void ShowPanel() override;
    /// Base fade-out, then the home placement.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
