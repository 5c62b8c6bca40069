#pragma once
// GamePanel (placeholder until the in-game HUD): an empty level screen with a
// home button that goes back to the menu through "LoadHomeScene". It appears
// at once and vanishes at once when hidden, while its fade-out timer still runs.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class GamePanel final : public BasePanel {
    ENGINE_COMPONENT(GamePanel)

public:
    engine::Ref<engine::ui::Button> homeBtn;  // back to the main menu

    /// Activates at once.
    void ShowPanel() override;
    /// Deactivates at once, then the base hide.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    void OnHome();
};
