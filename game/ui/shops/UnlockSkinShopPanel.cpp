/*
 * Runs an unlock across several callbacks: an item's click stores its id in tempId and opens the
 * dialog, confirming starts the video, and OnVideo saves the skin as owned. The items only display
 * what the settings hold, so OnVideo and Use call RefItem after writing.
 */
#include "game/ui/shops/UnlockSkinShopPanel.h"

#include "engine/core/Engine.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"

namespace {
void PlayButtonSound() {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}
}  // namespace

void UnlockSkinShopPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("CloseBtn", CloseBtn);
    visitor.Field("skinItems", skinItems);
    visitor.Field("unlockDialog", unlockDialog);
    visitor.Field("confirmBtn", confirmBtn);
    visitor.Field("cancelBtn", cancelBtn);
}

void UnlockSkinShopPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void UnlockSkinShopPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void UnlockSkinShopPanel::Init() {
    if (CloseBtn)
        CloseBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<UnlockSkinShopPanel>();
            PlayButtonSound();
        });
    if (confirmBtn)
        confirmBtn->onClick.Add([this] {
            UnLockSkin();
            PlayButtonSound();
        });
    if (cancelBtn)
        cancelBtn->onClick.Add([this] {
            if (unlockDialog) unlockDialog->SetActive(false);
            PlayButtonSound();
        });
    // Only this call passes true, so an entry with id 0 and nothing saved is put in use here and
    // not by later refreshes.
    Keys().ShowStates(engine().settings(), skinItems, true);
}

void UnlockSkinShopPanel::RefItem() {
    Keys().ShowStates(engine().settings(), skinItems, false);
}

void UnlockSkinShopPanel::UnLock(int id) {
    tempId = id;
    if (unlockDialog) unlockDialog->SetActive(true);
}

void UnlockSkinShopPanel::UnLockSkin() {
    // The callback tests this Ref before use, as the panel may be gone when the video's answer
    // arrives.
    engine::Ref<UnlockSkinShopPanel> self(this);
    ClientIdeSystem::Control("ADShowVideo", "unlockSkin", true, [self](bool watched) {
        if (self) self->OnVideo(watched);
    });
}

void UnlockSkinShopPanel::OnVideo(bool watched) {
    if (!watched) {
        // The dialog stays open and tempId is kept, so confirming again retries the same skin.
        AdShow::AdAlert("领取皮肤失败!", "Failed to claim skin!");
        return;
    }
    // tempId came from an item's id but serves as a list position here, so skinItems has to stay
    // in id order.
    if (tempId >= 0 && tempId < static_cast<int>(skinItems.size()) && skinItems[tempId]) {
        engine().settings().SetInt(Keys().StateKey(skinItems[tempId]->id), SkinStateKeys::kOwned);
        engine().settings().Save();
    }
    RefItem();
    if (unlockDialog) unlockDialog->SetActive(false);
    AdShow::AdAlert("恭喜成功获得新皮肤!", "Congratulations on successfully obtaining a new skin!");
}

void UnlockSkinShopPanel::Use(int id) {
    if (id < 0 || id >= static_cast<int>(skinItems.size()) || !skinItems[id]) return;
    // PutOn looks for the old skin among ids 0 to size - 1; an id beyond that would keep its 2.
    Keys().PutOn(engine().settings(), static_cast<int>(skinItems.size()), skinItems[id]->id);
    RefItem();
}
