#include <gtest/gtest.h>

#include "FrameStats.h"
#include "Options.h"

using app::FrameStats;

TEST(FrameStats, EachSceneGetsItsOwnCountMeanAndNinetyFifthPercentile) {
    FrameStats stats;
    // Twenty menu frames of 1..20 ms: the 95th percentile is the 19th (nearest rank).
    for (int i = 1; i <= 20; ++i) stats.Add("MainScene", i / 1000.0);
    // A level of three frames: one slow frame is the 95th percentile.
    for (double seconds : {0.004, 0.002, 0.030}) stats.Add("Level1", seconds);
    EXPECT_EQ(stats.summaries().size(), 1u);  // the menu closed when the level began
    stats.Finish();
    stats.Finish();  // nothing left to close: no empty entry
    ASSERT_EQ(stats.summaries().size(), 2u);
    const FrameStats::Summary& menu = stats.summaries()[0];
    EXPECT_EQ(menu.scene, "MainScene");
    EXPECT_EQ(menu.frames, 20u);
    EXPECT_NEAR(menu.meanMs, 10.5, 1e-9);
    EXPECT_NEAR(menu.p95Ms, 19.0, 1e-9);
    const FrameStats::Summary& level = stats.summaries()[1];
    EXPECT_EQ(level.scene, "Level1");
    EXPECT_EQ(level.frames, 3u);
    EXPECT_NEAR(level.meanMs, 12.0, 1e-9);
    EXPECT_NEAR(level.p95Ms, 30.0, 1e-9);
}

TEST(FrameStats, ASceneRunAgainLaterIsCountedAgainOnItsOwn) {
    FrameStats stats;
    stats.Add("Level1", 0.001);
    stats.Add("MainScene", 0.002);
    stats.Add("Level1", 0.005);
    stats.Finish();
    ASSERT_EQ(stats.summaries().size(), 3u);
    EXPECT_NEAR(stats.summaries()[2].meanMs, 5.0, 1e-9);
}

TEST(FrameStats, OffUnlessAskedOnTheCommandLine) {
    EXPECT_FALSE(app::ParseOptions({}).options.frameStats);
    const auto parsed = app::ParseOptions({"--frame-stats", "--host", "stdio"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.frameStats);
}
