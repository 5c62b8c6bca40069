/*
 * Offers stamina for a video. freeBtn leads to GetBrawn, whose callback either reports the failure
 * and leaves the panel open, or adds the brawns, updates the menu, closes the panel and reports
 * success.
 */
#include "game/ui/rewards/BrawnPanel.h"

#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/rewards/RewardGrant.h"

void BrawnPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("noBtn", noBtn);
    visitor.Field("freeBtn", freeBtn);
}

void BrawnPanel::Init() {
    if (noBtn)
        noBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<BrawnPanel>();
            RewardGrant::PlayButton();
        });
    if (freeBtn)
        freeBtn->onClick.Add([this] {
            GetBrawn();
            RewardGrant::PlayButton();
        });
}

void BrawnPanel::GetBrawn() {
    // The callback captures nothing and finds the store and the panel through their singletons, so
    // it can run after this object is gone.
    RewardGrant::RequestVideo("Brawns", [](bool watched) {
        if (!watched) {
            AdShow::AdAlert("领取体力失败!", "Failed to collect brawns!");
            return;
        }
        // The brawns are added before ChangeMenuBrawn, so the menu is updated from the new amount.
        BrawnManager::Instance().AddBrawns(10);
        RewardGrant::ChangeMenuBrawn();
        UIManager::Instance().HidePanel<BrawnPanel>();
        AdShow::AdAlert("恭喜成功领取10体力!", "Congratulations on successfully get 10 brawns!");
    });
}

void BrawnPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void BrawnPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}
