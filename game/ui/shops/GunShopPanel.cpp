/*
 * Runs the gun shop, which displays one gun and sells it for coins. Showing the panel, the
 * selector buttons and a purchase all redraw through GetGun, which also records the displayed gun
 * in selectGunId for the buy button. Ownership is kept in the settings under saveGunName plus the
 * gun's id, and GetGun reads it back into the item on each call. The bars are filled by coroutines
 * that go on running after GetGun has returned.
 */
#include "game/ui/shops/GunShopPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/shops/MenuCoins.h"

namespace {
void PlayButtonSound() {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

/// The message dialog's text: its element named `message`.
engine::ui::Text* MessageText(BasePanel& dialog) {
    // Gives null when no text has that name, and BuyGun then leaves the dialog's text as it is.
    for (auto* text : dialog.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        if (text->gameObject().name == "message") return text;
    return nullptr;
}
}  // namespace

void GunShopPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("gunsItems", gunsItems);
    visitor.Field("buyBtn", buyBtn);
    visitor.Field("GunName", GunName);
    visitor.Field("GunPrice", GunPrice);
    visitor.Field("damageBar", damageBar);
    visitor.Field("accuracyBar", accuracyBar);
    visitor.Field("fireRateBar", fireRateBar);
    visitor.Field("portablityBar", portablityBar);
    visitor.Field("bulletsBar", bulletsBar);
    visitor.Field("coins", coins);
    visitor.Field("coinsBtn", coinsBtn);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("gunButtons", gunButtons);
}

void GunShopPanel::ShowPanel() {
    BasePanel::ShowPanel();
    GetGun(0);
    ChangeCoins();
    AdShow::AdCom();
}

void GunShopPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void GunShopPanel::Init() {
    GetGun(0);
    ChangeCoins();
    if (coinsBtn)
        coinsBtn->onClick.Add([] {
            UIManager::Instance().ShowPanel("GetCoinsPanel");
            PlayButtonSound();
        });
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<GunShopPanel>();
            PlayButtonSound();
        });
    if (buyBtn)
        buyBtn->onClick.Add([this] {
            // selectGunId is read at the click, not when the handler is added, so the purchase is
            // for the gun on display at that moment.
            BuyGun(selectGunId);
            PlayButtonSound();
        });
    // The index is captured by value because the handler outlives the loop variable; a button
    // keeps its own position in the list as its gun id.
    for (size_t i = 0; i < gunButtons.size(); ++i)
        if (gunButtons[i]) gunButtons[i]->onClick.Add([this, i] { GetGun(static_cast<int>(i)); });
}

void GunShopPanel::ChangeCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void GunShopPanel::GetGun(int id) {
    // Returning before anything is written leaves the previous gun on display and selected.
    if (id < 0 || id >= static_cast<int>(gunsItems.size()) || !gunsItems[id]) {
        engine::Log::Warn("GunShopPanel: no gun at position " + std::to_string(id));
        return;
    }
    selectGunId = id;
    // The match is on the item's id, not its position, so the list must hold gun k at position k;
    // otherwise another gun's element would appear beside this one's texts.
    for (const auto& gun : gunsItems)
        if (gun) gun->gameObject().SetActive(gun->id == id);
    GunsItem& gun = *gunsItems[id];
    if (GunName) GunName->text = AdShow::AdFanYi(gun.nameCh, gun.name);
    StartCoroutine(SetFiller(damageBar, gun.Damage));
    StartCoroutine(SetFiller(accuracyBar, gun.Accuracy));
    StartCoroutine(SetFiller(fireRateBar, gun.FireRate));
    StartCoroutine(SetFiller(portablityBar, gun.Portablity));
    StartCoroutine(SetFiller(bulletsBar, gun.Bullets));
    engine::Settings& settings = engine().settings();
    const std::string key = saveGunName + std::to_string(gun.id);
    // A key that was never saved reads as 0, not owned.
    gun.state = settings.GetInt(key, 0);
    if (id == 0) {
        gun.state = 1;
        settings.SetInt(saveGunName + "0", 1);
        settings.Save();
    }
    const bool owned = gun.state == 1;
    if (GunPrice)
        GunPrice->text = owned ? AdShow::AdFanYi("已拥有", "Owned")
                               : std::to_string(gun.price) + AdShow::AdFanYi(" 金币", " Coins");
    if (buyBtn) buyBtn->gameObject().SetActive(!owned);
}

engine::Routine GunShopPanel::SetFiller(engine::Ref<engine::ui::Image> img, float amount) {
    if (!img) co_return;
    img->fillAmount = 0.0f;
    while (img && img->fillAmount < amount) {
        co_await engine::WaitForSeconds{0.01f};
        if (!img) co_return;
        img->fillAmount += 0.01f;
    }
}

void GunShopPanel::BuyGun(int id) {
    if (id < 0 || id >= static_cast<int>(gunsItems.size()) || !gunsItems[id]) return;
    GunsItem& gun = *gunsItems[id];
    BrawnManager& store = BrawnManager::Instance();
    if (store.Coins() < gun.price) {
        UIManager::Instance().ShowPanel("GetCoinsPanel");
        return;
    }
    store.DelCoins(gun.price);
    // The key has to be written before GetGun runs, since GetGun takes the state from the settings
    // and would otherwise show the gun as unowned with its buy button.
    engine().settings().SetInt(saveGunName + std::to_string(gun.id), 1);
    engine().settings().Save();
    GetGun(id);
    ChangeCoins();
    RefreshMenuCoins();
    if (BasePanel* dialog = UIManager::Instance().ShowPanel("MsgPanel"))
        if (engine::ui::Text* message = MessageText(*dialog))
            message->text = AdShow::AdFanYi("购买商品成功!", "Buy item successful!");
}
