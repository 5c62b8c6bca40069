#pragma once
// RewardGrant: the two ways every reward of the game is paid.
//
//   Rewarded grant: RequestVideo("Coins", handler) asks the host for a rewarded
//   video; the handler is called once with true when it was watched to the end
//   and with false otherwise. Nothing is paid before that call.
//
//   Prize grant: Prize(type, count, "奖励100金币", close) writes the log line
//   (when given), adds the prize to the progress store (saved at once), then shows
//   the reward notice TipsPanel, which runs `close` when the player collects it.
//
// Prize types: 1 coins, 2 brawns. The main menu's and the skin shop's displays
// are redrawn by name ("ChangeCoins", "ChangeBrawn"); a build or scene without
// those panels simply has nothing to redraw.
#include <functional>
#include <string_view>
#include <utility>

/// One entry of a mini-game's prize table.
struct PrizeEntry {
    int type;              // 1 coins, 2 brawns
    int count;             // how many
    std::string_view log;  // the line written when it is paid ("奖励100金币")
};

class RewardGrant {
public:
    static constexpr int kCoins = 1;
    static constexpr int kBrawns = 2;

    /// "ADShowVideo" with the test flag: the host receives "TestADShowVideo" + tag.
    static void RequestVideo(std::string_view tag, std::function<void(bool)> handler);
    /// "ADShowVideo" without the test flag (the lucky bags).
    static void RequestLiveVideo(std::string_view tag, std::function<void(bool)> handler);

    /// Adds `count` coins (type 1) or brawns (type 2); other types add nothing.
    static void AddPrize(int type, int count);
    /// Log line (skipped when empty), the prize added, then the reward notice.
    static void Prize(const PrizeEntry& prize, std::function<void()> close) {
        Prize(prize.type, prize.count, prize.log, std::move(close));
    }
    static void Prize(int type, int count, std::string_view logLine, std::function<void()> close);
    /// Shows TipsPanel with the count and the picture of the prize kind.
    static void ShowNotice(int type, int count, std::function<void()> close);

    /// The main menu's coin display, brawn display, and the skin shop's coin display.
    static void ChangeMenuCoins();
    static void ChangeMenuBrawn();
    static void ChangeShopCoins();
    /// The usual close action of a prize notice: brawns, then coins.
    static void RefreshMenu();

    /// "Sounds/Button" through the audio manager, when there is one.
    static void PlayButton();
    /// "Sounds/FDBtn" (a lucky-bag tap).
    static void PlayBagTap();
};
