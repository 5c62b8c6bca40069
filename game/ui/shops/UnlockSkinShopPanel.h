#pragma once
// UnlockSkinShopPanel: skins unlocked by watching one rewarded video each, kept
// under "GauntlyItemSkin" + id and "CurrentGauntlySkinNum". An item's unlock
// button opens the panel's own confirm dialog (`unlockDialog`); its confirm
// button runs UnLockSkin, the rewarded video "unlockSkin" for the skin asked for.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"
#include "game/ui/shops/SkinStateKeys.h"
#include "game/ui/shops/UnlockSkinItem.h"
#include "game/progress/SavedKeys.h"

class UnlockSkinShopPanel final : public BasePanel {
    ENGINE_COMPONENT(UnlockSkinShopPanel)

public:
    engine::Ref<engine::ui::Button> CloseBtn;
    std::vector<engine::Ref<UnlockSkinItem>> skinItems;  // in id order
    std::string SaveSkinName{SavedKey::GauntlyItemSkin};
    std::string SaveCurrentSkinName{SavedKey::CurrentGauntlySkinNum};
    int tempId = 0;  // the position of the skin whose unlock is under way

    // The confirm dialog of an unlock (layout).
    engine::Ref<engine::GameObject> unlockDialog;
    engine::Ref<engine::ui::Button> confirmBtn;  // UnLockSkin
    engine::Ref<engine::ui::Button> cancelBtn;   // closes the dialog

    /// Remembers `id` and opens the confirm dialog.
    void UnLock(int id);
    /// The rewarded video "unlockSkin": on success skin tempId becomes 1 (saved),
    /// the items are redrawn, the dialog closes and the success notice shows;
    /// on failure only the failure notice.
    void UnLockSkin();
    /// Skin `id` in use (the one in use before goes back to 1).
    void Use(int id);
    void RefItem();

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    SkinStateKeys Keys() const { return {SaveSkinName, SaveCurrentSkinName}; }
    void OnVideo(bool watched);
};
