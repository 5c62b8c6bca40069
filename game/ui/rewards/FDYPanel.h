#pragma once
// FDYPanel: the lucky-bag rain. An intro form with a bag picture and a start
// button, then the rain form (RainAnime): catching btnMax bags before the 20 s
// countdown ends requests a video and closes the panel, and a watched video
// pays a random prize. Game time stands still while it is up; every way out
// restores the time scale to 1 and removes the "FDY" holder.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"
#include "game/ui/rewards/RainAnime.h"

class FDYPanel final : public BasePanel {
    ENGINE_COMPONENT(FDYPanel)

public:
    engine::Ref<::RainAnime> rainAnime;        // on the rain form
    engine::Ref<engine::GameObject> fdItem;    // the intro's bag picture
    engine::Ref<engine::ui::Button> closeBtn;  // shown after closeBtnTime s
    engine::Ref<engine::ui::Button> openBtn;   // starts the rain
    engine::Ref<engine::ui::Button> formBtn;   // starts the rain (the picture)
    engine::Ref<engine::GameObject> OpenForm;  // the intro
    engine::Ref<engine::GameObject> FDYForm;   // the rain

    /// A bag caught.
    void OnBtnClick();
    /// Ends the rain and closes the panel.
    void onDele();
    /// Pays a random prize (works with the panel gone too).
    static void GetReward();

    int bagsNeeded() const { return btnMax; }
    int bagsCaught() const { return btnNum; }

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    engine::Routine ShowItem();
    engine::Routine showBtns();
    void StartRain();

    int btnNum = 0;
    int btnMax = 5;
    int closeBtnTime = 5;
};
