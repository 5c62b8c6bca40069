#pragma once
// ExitPanel: confirms leaving the game. Its show asks the host's channel record
// first: with showExit the game's own dialog fades in, otherwise the game quits
// at once (the host handles the exit).
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class ExitPanel final : public BasePanel {
    ENGINE_COMPONENT(ExitPanel)

public:
    engine::Ref<engine::ui::Button> noBtn;
    engine::Ref<engine::ui::Button> yesBtn;

    /// Hides the dialog and asks the host to quit ("ADShowQuit").
    void ExitGame();

    /// Through AdShow::AdQuitFrom: the common placement and the base fade-in, or ExitGame.
    void ShowPanel() override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
