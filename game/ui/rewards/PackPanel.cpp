/*
 * Offers the new-player pack and pays it after a watched video. GetPackReward sends the request,
 * and its answer goes through PayPack, the payout that GetAllReward also uses. The get button
 * follows BrawnManager's record of the pack and is checked at Init, at each showing and after a
 * payout.
 */
#include "game/ui/rewards/PackPanel.h"

#include "engine/core/Log.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/TipsPanel.h"
#include "game/ui/rewards/RewardGrant.h"

void PackPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("getPackBtn", getPackBtn);
    visitor.Field("itemSprite", itemSprite);
}

void PackPanel::ShowGetButtonIfNotTaken() {
    if (getPackBtn) getPackBtn->gameObject().SetActive(!BrawnManager::Instance().IsGetPack());
}

void PackPanel::Init() {
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<PackPanel>();
            RewardGrant::PlayButton();
        });
    if (getPackBtn)
        getPackBtn->onClick.Add([this] {
            GetPackReward();
            RewardGrant::PlayButton();
        });
    ShowGetButtonIfNotTaken();
}

void PackPanel::GetPackReward() {
    engine::Log::Info("获得礼包");
    engine::Ref<PackPanel> self(this);
    // The picture name is copied into the handler and PayPack is static, so the payout needs no
    // live panel.
    RewardGrant::RequestVideo("GetPackItem", [self, picture = itemSprite](bool watched) {
        if (!watched) {
            AdShow::AdAlert("获得礼包奖励失败!", "Failed to obtain Package!");
            return;
        }
        // A video watched to the end pays even when the panel was closed meanwhile.
        PayPack(picture);
        // Only this button update needs the panel, and it must follow PayPack, which changes the
        // record the button depends on.
        if (PackPanel* panel = self.get()) panel->ShowGetButtonIfNotTaken();
    });
}

void PackPanel::GetAllReward() {
    PayPack(itemSprite);
}

void PackPanel::PayPack(const std::string& picture) {
    BrawnManager::Instance().AddCoins(2000);
    BrawnManager::Instance().AddBrawns(20);
    BrawnManager::Instance().GetPack();
    UIManager::Instance().ShowPanel<TipsPanel>();
    // The menu redraw is handed over as the notice's close action; coins and brawns are already
    // added by then.
    if (TipsPanel* tips = UIManager::Instance().GetPanel<TipsPanel>())
        tips->UpdateContext("新手礼包", picture, [] {
            RewardGrant::ChangeMenuBrawn();
            RewardGrant::ChangeMenuCoins();
        });
}

void PackPanel::ShowPanel() {
    BasePanel::ShowPanel();
    // Checked again at each showing, since the pack may have been taken after Init ran.
    ShowGetButtonIfNotTaken();
    AdShow::AdCom();
}

void PackPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}
