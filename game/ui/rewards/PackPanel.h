#pragma once
// PackPanel: the new-player pack, 2000 coins and 20 brawns for one watched
// video, once per installation. The get button shows only while the pack has
// not been taken.
#include <string>

#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class PackPanel final : public BasePanel {
    ENGINE_COMPONENT(PackPanel)

public:
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> getPackBtn;  // present only while the pack is not taken
    std::string itemSprite;                      // the pack picture of the reward notice

    /// The rewarded grant "GetPackItem".
    void GetPackReward();
    /// Pays the pack and shows the notice "新手礼包"; the menu is redrawn when it closes.
    void GetAllReward();

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    static void PayPack(const std::string& picture);
    void ShowGetButtonIfNotTaken();
};
