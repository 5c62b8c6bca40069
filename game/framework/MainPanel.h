#pragma once
// MainPanel (placeholder until the full main menu): the home screen of
// "MainScene" with the title and one play button that starts level 1 through
// the loading scene. It appears at once (no fade) and vanishes at once when
// hidden, while its fade-out timer still runs.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"

class MainPanel final : public BasePanel {
    ENGINE_COMPONENT(MainPanel)

public:
    engine::Ref<engine::ui::Button> playBtn;  // plays level 1
    engine::Ref<engine::ui::Text> coins;      // the coin balance, when the layout has one

    /// `coins` = the coin balance in decimal (the shops call it after a purchase).
    void ChangeCoins();

    /// Activates at once and reaches the home placement.
    void ShowPanel() override;
    /// Deactivates at once, then the base hide.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    /// First-run set-up of the progress store, then the play button.
    void Init() override;

private:
    void OnPlay();
};
