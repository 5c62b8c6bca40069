#pragma once
// CoinSkinShop: what the two coin skin shops (ShopPanel, SkinShopPanel) share.
// Each keeps its skins' states under keys of its own (SkinStateKeys); skin k of
// `skinItems` has id k.
//
//   Init      coin display, close and get-coins buttons; skin 0 in use on the
//             first opening; every item shows its saved state
//   Buy(id)   coins enough (equal is enough): pay, state 1, redraw; else the coin panel
//   Use(id)   the one in use goes back to 1, skin id becomes 2 and the in-use key
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/ui/shops/SkinItem.h"
#include "game/ui/shops/SkinStateKeys.h"

class CoinSkinShop : public BasePanel {
public:
    engine::Ref<engine::ui::Text> coins;           // the coin balance
    std::vector<engine::Ref<SkinItem>> skinItems;  // in id order

    /// `coins` = the balance in decimal.
    void ChangeCoins();
    /// The reward screens ask for "ChangeCoins" by name.
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void Buy(int id);
    void Use(int id);
    /// Every item shows its saved state.
    void RefItem();

    /// Base show, then the AdCom placement.
    void ShowPanel() override;
    /// Base hide, then the AdHome placement.
    void HidePanel(std::function<void()> callback) override;

    /// The keys of this shop.
    virtual SkinStateKeys Keys() const = 0;

protected:
    /// Wires `closeButton` (hide this panel) and `getCoinsButton` (the coin panel),
    /// then the items' first states.
    void InitShop(engine::ui::Button* closeButton, engine::ui::Button* getCoinsButton);

private:
    SkinItem* ItemAt(int id) const;
};
