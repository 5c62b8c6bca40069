// Browser touch identifiers become small touch ids that never collide with the mouse's 0.
#include <gtest/gtest.h>

#include "engine/platform/internal/FingerIds.h"

namespace engine::platform {
namespace {

TEST(FingerIds, TakeTheSmallestFreeIdFromOne) {
    FingerIds ids;
    EXPECT_EQ(ids.Acquire(0), 1);  // browser identifier 0 must not become the mouse's id
    EXPECT_EQ(ids.Acquire(4711), 2);
    EXPECT_EQ(ids.Acquire(-3), 3);
    EXPECT_EQ(ids.Release(4711), 2);
    EXPECT_EQ(ids.Acquire(99), 2);  // the freed id is reused
    EXPECT_EQ(ids.Acquire(100), 4);
}

TEST(FingerIds, KnownFingersKeepTheirIdAndUnknownOnesHaveNone) {
    FingerIds ids;
    EXPECT_EQ(ids.Acquire(7), 1);
    EXPECT_EQ(ids.Acquire(7), 1);
    EXPECT_EQ(ids.Find(7), 1);
    EXPECT_EQ(ids.Find(8), std::nullopt);
    EXPECT_EQ(ids.Release(8), std::nullopt);
    EXPECT_EQ(ids.Release(7), 1);
    EXPECT_EQ(ids.Find(7), std::nullopt);
}

}  // namespace
}  // namespace engine::platform
