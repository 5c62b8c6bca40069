/*
 * Covers small engine helpers that need no Engine instance: seeded random numbers, language
 * detection from locale strings, tag and layer lookups, and the cutting of long log lines. The log
 * test turns stderr output off through a static setting, so turning it back on has to stay at its
 * end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tags.h"

using engine::SystemLanguage;

TEST(Random, IntegerRangeExcludesUpperBoundAndCoversTheRest) {
    engine::Random random(42);
    std::set<int> seen;
    // With 2000 draws over five values, missing one by chance is practically impossible, so the
    // size of the set shows full coverage.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(3, 3), 3);  // empty range gives its lower bound
    EXPECT_EQ(random.Range(4, 1), 4);
    for (int i = 0; i < 100; ++i) {
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        // Single draws from the two seeds may coincide, so one difference anywhere in the 50 is
        // enough.
        differs |= (va != c.Range(0, 1000));
    }
    EXPECT_TRUE(differs);
}

TEST(Language, FromLocaleStrings) {
    // Both _ and - work as separators, an encoding suffix does not matter, and for Chinese the
    // region or script picks the variant; bare zh gives the general value.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-CN", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en-GB", SystemLanguage::English},
        {"fr_FR", SystemLanguage::Other},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(engine::LanguageFromLocale(locale), expected) << locale;
    EXPECT_TRUE(engine::IsChinese(SystemLanguage::ChineseTraditional));
    EXPECT_FALSE(engine::IsChinese(SystemLanguage::English));
}

TEST(Tags, LayerNamesAndMasks) {
    engine::Tags tags;
    ASSERT_TRUE(tags.SetLayerName(8, "Enemy"));
    ASSERT_TRUE(tags.SetLayerName(9, "Ground"));
    // A layer is a bit position in a 32-bit mask, so index 32 has no bit to stand on.
    EXPECT_FALSE(tags.SetLayerName(32, "Nope"));
    EXPECT_EQ(tags.NameToLayer("Enemy"), 8);
    EXPECT_EQ(tags.NameToLayer("Missing"), -1);
    // The unknown name adds no bit: 256 | 512 = 768.
    EXPECT_EQ(tags.GetMask({"Enemy", "Ground", "Missing"}), (1u << 8) | (1u << 9));
    tags.AddTag("Surrender");
    tags.AddTag("Surrender");
    EXPECT_TRUE(tags.HasTag("Surrender"));
    EXPECT_TRUE(tags.HasTag("Player"));
}

TEST(Log, LongLinesAreCutAtACharacterBoundaryAndSayHowLongTheyWere) {
    struct Case {
        std::string text;
        size_t keptBytes;
    };
    const std::string wide = "界";  // three bytes in UTF-8
    const Case cases[] = {
        {std::string(engine::Log::kLongestLine, 'a'), engine::Log::kLongestLine},  // fits
        {std::string(5000, 'a'), engine::Log::kLongestLine},
        {[&] {
             // Builds 6000 bytes of three-byte characters. The kept part is the limit rounded down
             // to a multiple of three, so a limit of 100 would keep 99.
             std::string text;
             for (int i = 0; i < 2000; ++i) text += wide;
             return text;
         }(),
         engine::Log::kLongestLine / 3 * 3},
    };
    engine::Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of earlier cases out.
        engine::LogCapture capture;
        engine::Log::Info(c.text);
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& line = capture.lines()[0].text;
        EXPECT_EQ(line.substr(0, c.keptBytes), c.text.substr(0, c.keptBytes));
        if (c.text.size() == c.keptBytes)
            EXPECT_EQ(line, c.text);
        else
            EXPECT_EQ(line.substr(c.keptBytes), "… (" + std::to_string(c.text.size()) + " bytes)");
    }
    engine::Log::SetStderrEnabled(true);
}
