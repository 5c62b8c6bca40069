#pragma once
// LostPanel: the dialog of a mission failed. Next skips to the following level after a
// rewarded video ("Next") without spending a brawn and without unlocking it;
// restart spends a brawn.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class LostPanel final : public BasePanel {
    ENGINE_COMPONENT(LostPanel)

public:
    engine::Ref<engine::ui::Button> nextBtn;
    engine::Ref<engine::ui::Button> restartBtn;
    engine::Ref<engine::ui::Button> homeBtn;

    /// Rewarded video "Next": the following level (10 wraps to 1), no brawn spent.
    void Next();
    /// The same level again for one brawn.
    void Restart();
    /// Back to the main menu through "LoadHomeScene".
    void GoHome();

    /// Base fade-in, "Sounds/Lost", the loss placement, "onReqOperate" 4.
    void ShowPanel() override;
    /// Base fade-out, then the in-game placement.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
