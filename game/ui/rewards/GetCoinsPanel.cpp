/*
 * Trades one watched video for 2000 coins. Init wires the two buttons: one hides the panel, the
 * other calls GetCoins, whose answer arrives later and does the paying, the redrawing and the
 * hiding. Showing and hiding the panel also notify AdShow, after the base class has done its part.
 */
#include "game/ui/rewards/GetCoinsPanel.h"

#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/rewards/RewardGrant.h"

void GetCoinsPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("noBtn", noBtn);
    visitor.Field("freeBtn", freeBtn);
}

void GetCoinsPanel::Init() {
    if (noBtn)
        noBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<GetCoinsPanel>();
            RewardGrant::PlayButton();
        });
    if (freeBtn)
        freeBtn->onClick.Add([this] {
            GetCoins();
            RewardGrant::PlayButton();
        });
}

void GetCoinsPanel::GetCoins() {
    // The handler uses no panel state: an answer after the panel is gone still pays.
    RewardGrant::RequestVideo("Coins", [](bool watched) {
        // A video that was not watched to the end pays nothing and leaves the panel up, so the
        // player can try again.
        if (!watched) {
            AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
            return;
        }
        BrawnManager::Instance().AddCoins(2000);
        // The displays are redrawn after AddCoins so that they pick up the new total.
        RewardGrant::ChangeMenuCoins();
        RewardGrant::ChangeShopCoins();
        UIManager::Instance().HidePanel<GetCoinsPanel>();
        AdShow::AdAlert("恭喜成功领取2000金币!", "Congratulations on successfully get 2000 coins!");
    });
}

void GetCoinsPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}
