#pragma once
// LuckyBagPrize: the prize of both lucky-bag games, paid after a watched video.
// The id is drawn from 0 to 5; the table's seventh entry (400 coins) is never drawn.
#include "game/ui/rewards/RewardGrant.h"

class LuckyBagPrize {
public:
    /// The prize of id 0..6.
    static const PrizeEntry& Of(int id);
    /// Draws the id, writes its log line and adds it, restores the time scale to 1,
    /// then shows the notice; closing it redraws the main menu.
    /// `beforeNotice` runs after the time scale is restored (FDPanel hides itself there).
    static void Pay(void (*beforeNotice)());
};
