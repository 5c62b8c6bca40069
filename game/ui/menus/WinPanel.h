#pragma once
// WinPanel: the dialog of a mission accomplished. Showing it unlocks the level after the one
// just won (when that one was the newest); next and restart spend a brawn.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class WinPanel final : public BasePanel {
    ENGINE_COMPONENT(WinPanel)

public:
    engine::Ref<engine::ui::Button> nextBtn;
    engine::Ref<engine::ui::Button> restartBtn;
    engine::Ref<engine::ui::Button> homeBtn;

    /// The next level (10 wraps to 1) for one brawn.
    void Next();
    /// The same level again for one brawn.
    void Restart();
    /// Back to the main menu through "LoadHomeScene".
    void GoHome();

    /// Base fade-in, "Sounds/Win", the unlock, the win placement, "onReqOperate" 3.
    void ShowPanel() override;
    /// Base fade-out, then the in-game placement.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
