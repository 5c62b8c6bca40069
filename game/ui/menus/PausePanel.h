#pragma once
// PausePanel: freezes the level (time scale 0) from its show until its hide or
// one of its buttons; resume hides it, restart spends a brawn, home goes back
// to the main menu.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class PausePanel final : public BasePanel {
    ENGINE_COMPONENT(PausePanel)

public:
    engine::Ref<engine::ui::Button> restartBtn;
    engine::Ref<engine::ui::Button> homeBtn;
    engine::Ref<engine::ui::Button> resumeBtn;

    /// The same level again for one brawn.
    void Restart();
    /// Back to the main menu through "LoadHomeScene".
    void GoHome();
    /// Hides the dialog (its hide restores time scale 1).
    void Resume();

    /// Base fade-in, time scale 0, the pause placement.
    void ShowPanel() override;
    /// Base fade-out, time scale 1, the in-game placement.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
