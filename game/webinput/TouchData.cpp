/*
 * Fills a new finger record with its fixed starting values and stamps it with the current time,
 * counted in 100 ns ticks.
 */
#include "game/webinput/TouchData.h"

#include <chrono>

TouchData::TouchData(int id) : lastUpdateTime(UtcNowTicks()) {
    touch.fingerId = id;
    touch.pressure = 1.0f;
    touch.maximumPossiblePressure = 1.0f;
    touch.type = engine::ui::TouchType::Direct;
    touch.tapCount = 1;
    touch.radius = 1.0f;
    touch.radiusVariance = 0.1f;
    touch.altitudeAngle = 0.0f;
    touch.azimuthAngle = 0.0f;
    touch.deltaTime = 0.0f;
}

int64_t TouchData::UtcNowTicks() {
    // 1 January 1970 is 621355968000000000 ticks after 1 January of year 1.
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A microsecond holds ten ticks, so one second past the Unix epoch adds 1,000,000 x 10 =
    // 10,000,000.
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() * 10;
}
