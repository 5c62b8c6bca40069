#pragma once
// GetCoinsPanel: 2000 coins for one watched video.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class GetCoinsPanel final : public BasePanel {
    ENGINE_COMPONENT(GetCoinsPanel)

public:
    engine::Ref<engine::ui::Button> noBtn;    // close
    engine::Ref<engine::ui::Button> freeBtn;  // watch a video for 2000 coins

    /// The rewarded grant "Coins". Each call sends one more request.
    void GetCoins();

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
