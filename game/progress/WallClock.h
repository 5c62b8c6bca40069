#pragma once
// WallClock: the device's local date and time, read by the brawn refill and
// the calendar-day helpers. The system clock serves by default; tests install
// a ManualWallClock in their engine to move time by hand.
#include <memory>

#include "game/progress/LocalDateTime.h"

namespace engine {
class Engine;
}

class WallClock {
public:
    virtual ~WallClock() = default;
    /// The current local date and time, to the second.
    virtual LocalDateTime Now() const = 0;

    /// The clock installed in the current engine, or the system clock.
    static const WallClock& Current();
    /// Makes `clock` the clock of `engine` for the rest of its run.
    static void Install(engine::Engine& engine, std::shared_ptr<WallClock> clock);
};

/// The operating system's local time (time zone and daylight saving applied).
class SystemWallClock final : public WallClock {
public:
    LocalDateTime Now() const override;
};

/// A clock that stands still until told otherwise.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(LocalDateTime start = {2024, 5, 1, 12, 0, 0}) : now_(start) {}
    LocalDateTime Now() const override { return now_; }
    void Set(const LocalDateTime& now) { now_ = now; }
    /// Moves the clock by `seconds` (negative: back).
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

private:
    LocalDateTime now_;
};
