#pragma once
// FDPanel: the lucky bag, in one of four looks (lucky bag, gift box, balloon,
// shaker). The player fills a meter by tapping faster than it drains (one tap
// per second of real time); a full meter requests a video and closes the panel,
// and a watched video pays a random prize. Game time stands still while it is
// up; every way out restores the time scale to 1 and removes the "FD" holder.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"

class FDPanel final : public BasePanel {
    ENGINE_COMPONENT(FDPanel)

public:
    std::vector<engine::Ref<engine::GameObject>> FdTypeObj;  // the four looks, index = variant
    engine::Ref<engine::ui::Button> closeBtn;                // shown after closeBtnTime s
    engine::Ref<engine::ui::Button> openBtn;                 // the tap button
    engine::Ref<engine::ui::Text> fdBtnText;
    engine::Ref<engine::ui::Text> fdContext;
    engine::Ref<engine::ui::Slider> fdSlider;  // the meter, 0..1

    /// One tap.
    void onBtn();
    /// Closes the panel.
    void onDele();
    /// Pays a random prize (works with the panel gone too).
    static void GetReward();

    int variant() const { return fdIndex; }
    int tapsNeeded() const { return btnMax; }
    float meter() const { return btnNum; }

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    engine::Routine ShowItem(int index);
    engine::Routine showBtns();
    engine::Routine ReduceProgress();
    void SetMeter(float value);

    float btnNum = 0.0f;
    int btnMax = 5;
    int closeBtnTime = 5;
    int fdIndex = 0;
};
