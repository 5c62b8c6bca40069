/*
 * Decides which clock the game reads. A clock installed as a service of the current engine wins;
 * with no engine, no service or an empty holder, the system clock answers instead. Install fills
 * the holder that Current looks up on each call.
 */
#include "game/progress/WallClock.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"

namespace {
// The engine service that carries an installed clock.
struct InstalledWallClock {
    std::shared_ptr<WallClock> clock;
};
}  // namespace

const WallClock& WallClock::Current() {
    static const SystemWallClock system;
    if (!engine::Engine::HasCurrent()) return system;
    const auto* installed = engine::Engine::Current().Service<InstalledWallClock>();
    if (installed && installed->clock) return *installed->clock;
    return system;
}

void WallClock::Install(engine::Engine& engine, std::shared_ptr<WallClock> clock) {
    // A later install swaps the clock inside the existing holder, and installing null brings the
    // system clock back.
    if (auto* installed = engine.Service<InstalledWallClock>()) {
        installed->clock = std::move(clock);
        return;
    }
    engine.Provide(std::make_shared<InstalledWallClock>(InstalledWallClock{std::move(clock)}));
}

LocalDateTime SystemWallClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 4 become 2024 and 5. A leap
    // second, reported as 60, is capped at 59.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}
