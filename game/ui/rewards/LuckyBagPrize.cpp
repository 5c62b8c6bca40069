/*
 * Draws and pays a lucky-bag prize without needing a panel object, so it can run after the panel
 * has closed.
 */
#include "game/ui/rewards/LuckyBagPrize.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace {
constexpr PrizeEntry kPrizes[7] = {
    {RewardGrant::kCoins, 100, "奖励100金币"}, {RewardGrant::kBrawns, 1, "奖励1体力"},
    {RewardGrant::kCoins, 200, "奖励200金币"}, {RewardGrant::kBrawns, 2, "奖励2体力"},
    {RewardGrant::kCoins, 300, "奖励300金币"}, {RewardGrant::kBrawns, 3, "奖励3体力"},
    {RewardGrant::kCoins, 400, "奖励400金币"},
};
}  // namespace

const PrizeEntry& LuckyBagPrize::Of(int id) {
    return kPrizes[std::clamp(id, 0, 6)];
}

void LuckyBagPrize::Pay(void (*beforeNotice)()) {
    engine::Engine& engine = engine::Engine::Current();
    const PrizeEntry& prize = Of(engine.random().Range(0, 6));
    engine::Log::Info(prize.log);
    RewardGrant::AddPrize(prize.type, prize.count);
    // The prize is already added at this point; time runs again before the hook and the notice, so
    // both start at normal speed.
    engine.time().timeScale = 1.0f;
    if (beforeNotice) beforeNotice();
    RewardGrant::ShowNotice(prize.type, prize.count, [] { RewardGrant::RefreshMenu(); });
}
