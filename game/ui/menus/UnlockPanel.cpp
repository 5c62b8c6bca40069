/*
 * Trades a rewarded video for the next level. A click on unLockBtn leads to UnLockLevel, which
 * sends the request and leaves the outcome to its callback. That callback reaches the store and
 * the panels through their singletons, so it does not depend on this object still existing.
 */
#include "game/ui/menus/UnlockPanel.h"

#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/MenuButtons.h"

void UnlockPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("unLockBtn", unLockBtn);
    visitor.Field("closeBtn", closeBtn);
}

void UnlockPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void UnlockPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void UnlockPanel::Init() {
    menus::OnClick(closeBtn, [] {
        UIManager::Instance().HidePanel<UnlockPanel>();
        menus::PlayButtonSound();
    });
    engine::Ref<UnlockPanel> self(this);
    menus::OnClick(unLockBtn, [self] {
        menus::PlayButtonSound();
        if (UnlockPanel* panel = self.get()) panel->UnLockLevel();
    });
}

void UnlockPanel::UnLockLevel() {
    ClientIdeSystem::Control("ADShowVideo", "unLock", true, [](bool watched) {
        // A refusal returns before the hide below, so the player can try again from the same
        // dialog.
        if (!watched) {
            AdShow::AdAlert("解锁关卡失败!", "Unlock level failed!");
            return;
        }
        // The store changes first, so the level list refreshed next reads the new unlock state.
        // The list is skipped if no LevelPanel is found.
        BrawnManager::Instance().NextLevel();
        if (LevelPanel* list = UIManager::Instance().GetPanel<LevelPanel>())
            list->SetUnLockingStatus();
        UIManager::Instance().HidePanel<UnlockPanel>();
        AdShow::AdAlert("恭喜成功解锁下一关卡!",
                        "Congratulations on successfully unlocking the next level!");
    });
}
