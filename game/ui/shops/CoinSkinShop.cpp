/*
 * Handles buying and wearing skins for the shops that derive from it. The derived class supplies
 * its settings keys through Keys(), and all skin states live under them, so the items on screen
 * are only a view of the settings. Buy and Use therefore write the state first and call RefItem
 * afterwards to redraw from it. InitShop does the wiring and the first drawing.
 */
#include "game/ui/shops/CoinSkinShop.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/shops/MenuCoins.h"

namespace {
void PlayButtonSound() {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}
}  // namespace

void CoinSkinShop::ChangeCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

// The table is built once and shared by all instances. Names it does not know go on to BasePanel.
bool CoinSkinShop::ReceiveMessage(std::string_view method, const std::string& argument) {
    static const engine::MethodTable<CoinSkinShop> table{
        {"ChangeCoins", &CoinSkinShop::ChangeCoins}};
    return table.Call(*this, method, argument) || BasePanel::ReceiveMessage(method, argument);
}

void CoinSkinShop::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void CoinSkinShop::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void CoinSkinShop::InitShop(engine::ui::Button* closeButton, engine::ui::Button* getCoinsButton) {
    ChangeCoins();
    // The handler needs the concrete shop's name to hide the right panel, and captures it as a
    // string of its own instead of `this`.
    const std::string self(TypeName());
    if (closeButton)
        closeButton->onClick.Add([self] {
            UIManager::Instance().HidePanel(self);
            PlayButtonSound();
        });
    if (getCoinsButton)
        getCoinsButton->onClick.Add([] {
            UIManager::Instance().ShowPanel("GetCoinsPanel");
            PlayButtonSound();
        });
    Keys().ShowStates(engine().settings(), skinItems, true);
}

void CoinSkinShop::RefItem() {
    Keys().ShowStates(engine().settings(), skinItems, false);
}

// Takes a position in `skinItems`. A bad position or an empty slot is logged and gives null, which
// makes Buy and Use stop without changing anything.
SkinItem* CoinSkinShop::ItemAt(int id) const {
    if (id < 0 || id >= static_cast<int>(skinItems.size()) || !skinItems[id]) {
        engine::Log::Warn(std::string(TypeName()) + ": no skin at position " + std::to_string(id));
        return nullptr;
    }
    return skinItems[id].get();
}

void CoinSkinShop::Buy(int id) {
    PlayButtonSound();
    SkinItem* item = ItemAt(id);
    if (!item) return;
    BrawnManager& store = BrawnManager::Instance();
    if (store.Coins() < item->price) {
        UIManager::Instance().ShowPanel("GetCoinsPanel");
        return;
    }
    store.DelCoins(item->price);
    engine().settings().SetInt(Keys().StateKey(item->id), SkinStateKeys::kOwned);
    engine().settings().Save();
    // The balance is visible in two places, so both the menu's display and this shop's own are
    // updated after paying.
    RefreshMenuCoins();
    ChangeCoins();
    RefItem();
}

void CoinSkinShop::Use(int id) {
    PlayButtonSound();
    SkinItem* item = ItemAt(id);
    if (!item) return;
    // PutOn gets the number of skins as well as the new id, because the skin in use until now has
    // to lose that state.
    Keys().PutOn(engine().settings(), static_cast<int>(skinItems.size()), item->id);
    RefItem();
}
