#pragma once
// MainPanel: the home screen of "MainScene". Coins, brawns as "7/10" with the
// refill countdown (hidden at or above the cap), the play button (level list)
// and the round side buttons; the privacy and more-games buttons and the
// entrance objects follow the host's channel record. It runs the brawn refill
// every frame while active and the progress store's first-run set-up on its
// first frame. It appears at once (no fade) and vanishes at once when hidden.
//
// Other panels call ChangeCoins / ChangeBrawn after changing coins or brawns:
//   if (auto* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/host/SpriteRef.h"

class MainPanel final : public BasePanel {
    ENGINE_COMPONENT(MainPanel)

public:
    engine::Ref<engine::ui::Text> coins;         // coin balance
    engine::Ref<engine::ui::Text> brawns;        // "Brawns/BrawnsMax"
    engine::Ref<engine::ui::Text> brawnsTime;    // refill countdown "mm:ss"
    engine::Ref<engine::ui::Button> playBtn;     // the level list
    engine::Ref<engine::ui::Button> privacyBtn;  // the host's privacy policy (channel)
    engine::Ref<engine::ui::Button> moveBtn;     // more games (channel)
    engine::Ref<engine::ui::Button> settingBtn;  // SettingPanel
    engine::Ref<engine::ui::Button> coinsBtn;    // GetCoinsPanel
    engine::Ref<engine::ui::Button> brawnBtn;    // BrawnPanel
    engine::Ref<engine::ui::Button> signBtn;     // SignPanel
    engine::Ref<engine::ui::Button> shopBtn;     // ShopPanel
    engine::Ref<engine::ui::Button> turnBtn;     // TurnPanel
    engine::Ref<engine::ui::Button> packBtn;     // PackPanel
    engine::Ref<engine::ui::Image> bgImg;        // full-screen background (host picture)
    /// Entrance objects; entry i follows entrance flag i of the channel record.
    std::vector<engine::Ref<engine::GameObject>> sceneEntrance;

    /// coins = the balance.
    void ChangeCoins();
    /// brawns = "count/cap"; the countdown shown only under the cap; the channel
    /// record is asked for again and the entrances re-applied.
    void ChangeBrawn();
    /// The refill step: writes the countdown, redraws the brawns after a refill.
    void GetBrawn();
    /// The reward screens ask for "ChangeCoins" and "ChangeBrawn" by name.
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

    /// Activates at once, asks the host for the menu picture and reaches the home placement.
    void ShowPanel() override;
    /// Deactivates at once, then the base hide.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    /// First-run set-up, the channel-dependent buttons, the entrances, the buttons, the counters.
    void Init() override;
    void Update() override;

private:
    void ApplyEntrances(const std::vector<bool>& flags);
    void ShowBackground(const SpriteRef& picture);

    int64_t timeSpan = 0;  // seconds, as last computed by the refill step
};
