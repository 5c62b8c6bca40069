/*
 * Gathers what the reward panels share: video requests, payouts, notices, redraws and sounds. A
 * payout goes through AddPrize to BrawnManager, and ShowNotice then passes the close action on to
 * TipsPanel. Displays are reached by panel and method name, so this code needs no knowledge of the
 * menu or shop classes.
 */
#include "game/ui/rewards/RewardGrant.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"
#include "game/host/ClientIdeSystem.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/TipsPanel.h"

namespace {

/// Calls the display operation `method` of the panel class `panel`, created hidden if absent.
void Redraw(std::string_view panel, std::string_view method) {
    if (BasePanel* target = UIManager::Instance().GetPanel(panel))
        target->ReceiveMessage(method, "");
}

void Play(const std::string& sound) {
    // Without an audio manager the sound is skipped, so callers need no check of their own.
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound(sound);
}

}  // namespace

void RewardGrant::RequestVideo(std::string_view tag, std::function<void(bool)> handler) {
    // The `true` is the test flag; it is what sets this request apart from RequestLiveVideo.
    ClientIdeSystem::Control("ADShowVideo", tag, true, std::move(handler));
}

void RewardGrant::RequestLiveVideo(std::string_view tag, std::function<void(bool)> handler) {
    // Wrapping the handler in BoolCallback selects the Control form that takes no flag.
    ClientIdeSystem::Control("ADShowVideo", tag, ClientIdeSystem::BoolCallback(std::move(handler)));
}

void RewardGrant::AddPrize(int type, int count) {
    if (type == kCoins) BrawnManager::Instance().AddCoins(count);
    // An unknown type, such as 3, passes both tests and adds nothing.
    if (type == kBrawns) BrawnManager::Instance().AddBrawns(count);
}

void RewardGrant::Prize(int type, int count, std::string_view logLine,
                        std::function<void()> close) {
    if (!logLine.empty()) engine::Log::Info(logLine);
    // The prize is added before the notice opens, so it does not hinge on the player collecting
    // it; `close` is for follow-up work such as redraws.
    AddPrize(type, count);
    ShowNotice(type, count, std::move(close));
}

void RewardGrant::ShowNotice(int type, int count, std::function<void()> close) {
    // The panel is shown first, then fetched to fill in its content; `close` is moved because it
    // is not needed here again.
    UIManager::Instance().ShowPanel<TipsPanel>();
    if (TipsPanel* tips = UIManager::Instance().GetPanel<TipsPanel>())
        tips->UpdateContext(type, count, std::move(close));
}

void RewardGrant::ChangeMenuCoins() {
    Redraw("MainPanel", "ChangeCoins");
}

void RewardGrant::ChangeMenuBrawn() {
    Redraw("MainPanel", "ChangeBrawn");
}

void RewardGrant::ChangeShopCoins() {
    Redraw("ShopPanel", "ChangeCoins");
}

void RewardGrant::RefreshMenu() {
    ChangeMenuBrawn();
    ChangeMenuCoins();
}

void RewardGrant::PlayButton() {
    Play("Sounds/Button");
}

void RewardGrant::PlayBagTap() {
    Play("Sounds/FDBtn");
}
