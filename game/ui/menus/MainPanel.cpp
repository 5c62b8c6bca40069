/*
 * Drives the home screen. Init prepares the stored progress, asks the host which buttons and
 * entrances to show, wires the clicks and fills the counters. From then on Update runs GetBrawn,
 * which writes the countdown and redraws the brawns through ChangeBrawn when the refill step
 * reports a gain. Host answers come in through callbacks that hold a reference to the panel and
 * check it before use. ReceiveMessage lets other screens trigger the two counter redraws by name.
 */
#include "game/ui/menus/MainPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/tween/Tween.h"
#include "game/host/AdShow.h"
#include "game/host/ChannelObj.h"
#include "game/host/ClientIdeSystem.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/MenuButtons.h"
#include "game/ui/menus/SettingPanel.h"

namespace tween = engine::tween;

void MainPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("coins", coins);
    visitor.Field("brawns", brawns);
    visitor.Field("brawnsTime", brawnsTime);
    visitor.Field("playBtn", playBtn);
    visitor.Field("privacyBtn", privacyBtn);
    visitor.Field("moveBtn", moveBtn);
    visitor.Field("settingBtn", settingBtn);
    visitor.Field("coinsBtn", coinsBtn);
    visitor.Field("brawnBtn", brawnBtn);
    visitor.Field("signBtn", signBtn);
    visitor.Field("shopBtn", shopBtn);
    visitor.Field("turnBtn", turnBtn);
    visitor.Field("packBtn", packBtn);
    visitor.Field("bgImg", bgImg);
    visitor.Field("sceneEntrance", sceneEntrance);
}

// ---- Show and hide -----------------------------------------------------------------

void MainPanel::ShowPanel() {
    gameObject().SetActive(true);
    // Keeps the background invisible until the host answers. The red, green and blue parts are
    // zero too, so without a picture the fade in ShowBackground ends in black.
    if (bgImg) bgImg->color = glm::vec4(0.0f);
    engine::Ref<MainPanel> self(this);
    ClientIdeSystem::Control("CustomizeImg", 3,
                             ClientIdeSystem::SpriteCallback([self](SpriteRef picture) {
                                 if (MainPanel* menu = self.get()) menu->ShowBackground(picture);
                             }));
    AdShow::AdHome();
}

void MainPanel::ShowBackground(const SpriteRef& picture) {
    if (!bgImg) return;
    if (picture) {
        // White keeps the picture's own colours, and alpha 0 is where the fade below starts.
        bgImg->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        bgImg->SetSprite(picture);
    } else {
        engine::Log::Info("未获得主菜单页面图片");
    }
    engine::Ref<engine::ui::Image> image = bgImg;
    // Both functions check the image, which may be destroyed during the fade. The getter then
    // reports 1, the end value, so there is nothing left to animate.
    tween::To(
        image.get(), [image] { return image ? image->color.a : 1.0f; },
        [image](float alpha) {
            if (image) image->color.a = alpha;
        },
        1.0f, 1.0f)
        .SetEase(tween::Ease::OutCirc);
}

void MainPanel::HidePanel(std::function<void()> callback) {
    gameObject().SetActive(false);
    BasePanel::HidePanel(std::move(callback));
}

// ---- Init ----------------------------------------------------------------------------

void MainPanel::Init() {
    // Must come first: ChangeCoins and ChangeBrawn at the end of Init read the store, and on a
    // first run they need the starting values in place.
    BrawnManager::Instance().InitFirstRun();

    engine::Ref<MainPanel> self(this);
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& channel) {
                                 MainPanel* menu = self.get();
                                 if (!menu) return;
                                 menus::SetShown(menu->moveBtn, channel.moreGames);
                                 menus::SetShown(menu->privacyBtn, channel.ysclBtn);
                             }));
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& channel) {
                                 if (MainPanel* menu = self.get())
                                     menu->ApplyEntrances(*channel.entranceArr);
                             }));

    using menus::OnClick;
    // Wraps an action so that the button sound follows it. The action is copied into the returned
    // handler, because the handlers are called long after Init has returned.
    auto then = [](auto action) {
        return [action] {
            action();
            menus::PlayButtonSound();
        };
    };
    OnClick(playBtn, then([] { UIManager::Instance().ShowPanel<LevelPanel>(); }));
    OnClick(privacyBtn, then([] { AdShow::AdYscl(); }));
    OnClick(moveBtn, then([] { AdShow::AdMore(); }));
    OnClick(settingBtn, then([] { UIManager::Instance().ShowPanel<SettingPanel>(); }));
    OnClick(coinsBtn, then([] { menus::ShowPanelNamed("GetCoinsPanel"); }));
    OnClick(brawnBtn, then([] { menus::ShowPanelNamed("BrawnPanel"); }));
    OnClick(signBtn, then([] { menus::ShowPanelNamed("SignPanel"); }));
    OnClick(shopBtn, then([] { menus::ShowPanelNamed("ShopPanel"); }));
    OnClick(turnBtn, then([] { menus::ShowPanelNamed("TurnPanel"); }));
    OnClick(packBtn, then([] { menus::ShowPanelNamed("PackPanel"); }));

    ChangeCoins();
    ChangeBrawn();
}

void MainPanel::ApplyEntrances(const std::vector<bool>& flags) {
    // Stops at the shorter list. With 5 flags and 3 objects, flags 3 and 4 are ignored; with 3
    // flags and 5 objects, the last two objects keep the state they had.
    for (size_t i = 0; i < flags.size() && i < sceneEntrance.size(); ++i)
        if (sceneEntrance[i]) sceneEntrance[i]->SetActive(flags[i]);
}

// ---- Counters ------------------------------------------------------------------------

void MainPanel::ChangeCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ChangeBrawn() {
    BrawnManager& store = BrawnManager::Instance();
    const int count = store.Brawns();
    if (brawns) brawns->text = std::to_string(count) + "/" + std::to_string(store.BrawnsMax);
    if (brawnsTime) {
        // At 7 of 10 the countdown is visible; at 10 of 10 or above it is hidden. Its text is
        // emptied as well, so an old time does not reappear when the count next drops below the
        // cap.
        const bool counting = count < store.BrawnsMax;
        brawnsTime->gameObject().SetActive(counting);
        if (!counting) brawnsTime->text.clear();
    }
    engine::Ref<MainPanel> self(this);
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& channel) {
                                 if (MainPanel* menu = self.get())
                                     menu->ApplyEntrances(*channel.entranceArr);
                             }));
}

bool MainPanel::ReceiveMessage(std::string_view method, const std::string& argument) {
    // The table is static, so it is built on the first call and shared by later ones.
    static const engine::MethodTable<MainPanel> table{{"ChangeCoins", &MainPanel::ChangeCoins},
                                                      {"ChangeBrawn", &MainPanel::ChangeBrawn}};
    // A name found in the table ends the search; the base class is asked just for names the table
    // does not handle.
    return table.Call(*this, method, argument) || BasePanel::ReceiveMessage(method, argument);
}

void MainPanel::GetBrawn() {
    BrawnManager& store = BrawnManager::Instance();
    // A step can bring a new countdown text, a refill, both or neither, so the two are tested
    // separately below.
    const BrawnRefill refill = store.RefillStep();
    timeSpan = store.nextGetBrawnsTime;
    if (refill.countdownText && brawnsTime) brawnsTime->text = *refill.countdownText;
    // This has to follow the countdown write. When the refill reaches the cap, ChangeBrawn hides
    // and empties the countdown, and the reverse order would put text back into it.
    if (refill.refilled) ChangeBrawn();
}

void MainPanel::Update() {
    GetBrawn();
}
