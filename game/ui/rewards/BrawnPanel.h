#pragma once
// BrawnPanel: 10 brawns (stamina) for one watched video; not capped by the refill maximum.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class BrawnPanel final : public BasePanel {
    ENGINE_COMPONENT(BrawnPanel)

public:
    engine::Ref<engine::ui::Button> noBtn;    // close
    engine::Ref<engine::ui::Button> freeBtn;  // watch a video for 10 brawns

    /// The rewarded grant "Brawns".
    void GetBrawn();

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
