/*
 * Sends a click on an entry's unlock button to its shop by id, and switches between the two
 * buttons when the shop hands back a saved state.
 */
#include "game/ui/shops/UnlockSkinItem.h"

#include "engine/core/GameObject.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"
#include "game/ui/shops/UnlockSkinShopPanel.h"

void UnlockSkinItem::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("state", state);
    visitor.Field("unlockBtn", unlockBtn);
    visitor.Field("unlockedBtn", unlockedBtn);
}

void UnlockSkinItem::Start() {
    if (!unlockBtn) return;
    unlockBtn->onClick.Add([this] {
        // The UIManager lookup serves an item that has no such panel among its parents.
        UnlockSkinShopPanel* shop = gameObject().GetComponentInParent<UnlockSkinShopPanel>();
        if (!shop) shop = UIManager::Instance().GetPanel<UnlockSkinShopPanel>();
        if (shop) shop->UnLock(id);
        if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
    });
}

void UnlockSkinItem::UpdateState(int newState) {
    state = newState;
    // The field is already set here, so after a 2 it reads in use while both buttons stay as they
    // were.
    if (newState != 0 && newState != 1) return;
    if (unlockBtn) unlockBtn->gameObject().SetActive(newState == 0);
    if (unlockedBtn) unlockedBtn->gameObject().SetActive(newState == 1);
}
