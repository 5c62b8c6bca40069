// The touch fuzz target serves every input with one world: an input must read
// the same after any other input as on a fresh world, or a crash found late in
// a run could not be replayed alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "WebTouchWorld.h"

namespace {
std::vector<std::pair<std::string, std::string>> Seeds() {
    std::vector<std::pair<std::string, std::string>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(BRAWN_TOUCH_SEEDS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return seeds;
}
}  // namespace

TEST(WebTouchFuzzWorld, AnInputReadsTheSameAfterAnyOtherAsOnAFreshWorld) {
    const auto seeds = Seeds();
    ASSERT_GE(seeds.size(), 2u);
    int seedsWithTouches = 0;
    for (const auto& [name, input] : seeds) {
        std::string alone;
        touchfuzz::TouchWorld().Run(input, &alone);
        if (alone.find('[') != std::string::npos) ++seedsWithTouches;
        for (const auto& [otherName, other] : seeds) {
            touchfuzz::TouchWorld world;
            world.Run(other);
            std::string after;
            world.Run(input, &after);
            EXPECT_EQ(after, alone) << name << " after " << otherName;
        }
    }
    EXPECT_GE(seedsWithTouches, static_cast<int>(seeds.size()) / 2)
        << "the seeds should hold fingers for the comparison to see";
}
