#pragma once
// GunShopPanel: one gun at a time with its name, its price (or "Owned") and five
// bars that fill up when it is shown; guns are bought with coins and owned
// guns are saved under "QuillbrandGun" + id (1 owned). Gun 0 is owned from the
// first showing. The selector buttons (`gunButtons`, one per gun in id order)
// show their gun.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/ui/shops/GunsItem.h"
#include "game/progress/SavedKeys.h"

class GunShopPanel final : public BasePanel {
    ENGINE_COMPONENT(GunShopPanel)

public:
    std::vector<engine::Ref<GunsItem>> gunsItems;  // in id order
    engine::Ref<engine::ui::Button> buyBtn;
    engine::Ref<engine::ui::Text> GunName;
    engine::Ref<engine::ui::Text> GunPrice;
    engine::Ref<engine::ui::Image> damageBar;  // fill amount = the bar
    engine::Ref<engine::ui::Image> accuracyBar;
    engine::Ref<engine::ui::Image> fireRateBar;
    engine::Ref<engine::ui::Image> portablityBar;
    engine::Ref<engine::ui::Image> bulletsBar;
    engine::Ref<engine::ui::Text> coins;
    engine::Ref<engine::ui::Button> coinsBtn;
    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<engine::ui::Button>> gunButtons;  // selectors (layout)

    /// Shows gun `id`: its element, name, bars (filling from 0), ownership and price.
    void GetGun(int id);
    /// Coins enough (equal is enough): pay, own, redraw, "Buy item successful!";
    /// else the coin panel.
    void BuyGun(int id);
    void ChangeCoins();
    /// Fills `img` from 0 in steps of 0.01 every 0.01 s (game time) until it
    /// reaches `amount`; it ends at the first step at or above it.
    engine::Routine SetFiller(engine::Ref<engine::ui::Image> img, float amount);
    /// The gun on display.
    int selectedGun() const { return selectGunId; }

    /// Base show, then GetGun(0), ChangeCoins and the AdCom placement.
    void ShowPanel() override;
    /// Base hide, then the AdHome placement.
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    std::string saveGunName{SavedKey::QuillbrandGun};
    int selectGunId = 0;
};
