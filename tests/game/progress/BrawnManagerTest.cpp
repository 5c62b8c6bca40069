/*
 * Checks how the store keeps coins, brawns, levels, pack state, volumes and the refill timestamp,
 * both in memory and in saved settings. The three cached integers share one parameterised suite
 * driven by a table; the remaining tests use the fixture directly. A test acts through store(),
 * changes storage behind its back through settings(), and reads what was really saved through
 * Saved(). Keeping these three views apart is what tells a cached answer from a stored one.
 */
#include <functional>
#include <limits>
#include <string>

#include "ProgressFixture.h"

namespace {

// One cached integer property of the store: its key, the cache value that
// sends reads back to storage, and its accessors.
struct CachedInt {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only characters GoogleTest accepts there.
    const char* name;
    const char* key;
    int sentinel;
    // Getter and setter are overloads of one name, so lambdas pick the right one by its arguments.
    std::function<int(BrawnManager&)> read;
    std::function<void(BrawnManager&, int)> write;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the
// parameter as raw bytes.
void PrintTo(const CachedInt& c, std::ostream* os) {
    *os << c.name;
}

const CachedInt kCachedInts[] = {
    {"Coins", "TestCoins", 0, [](BrawnManager& s) { return s.Coins(); },
     [](BrawnManager& s, int v) { s.Coins(v); }},
    {"Brawns", "TestBrawns", -1, [](BrawnManager& s) { return s.Brawns(); },
     [](BrawnManager& s, int v) { s.Brawns(v); }},
    {"Levels", "TestLevels", 1, [](BrawnManager& s) { return s.Levels(); },
     [](BrawnManager& s, int v) { s.Levels(v); }},
};

// ProgressFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CachedRead : public ProgressFixture, public ::testing::WithParamInterface<CachedInt> {};

}  // namespace

// Zero is expected even for Levels and Brawns, whose sentinels are 1 and -1: the sentinel itself
// is not handed out as a default.
TEST_P(CachedRead, AbsentKeyReadsZero) {
    EXPECT_EQ(GetParam().read(store()), 0);
}

TEST_P(CachedRead, ReadsTheStoredValueOnceAndKeepsIt) {
    const CachedInt& property = GetParam();
    // 42 is no property's sentinel, so the first read can keep it in the cache.
    settings().SetInt(property.key, 42);
    EXPECT_EQ(property.read(store()), 42);
    // Storage changed behind the store's back: the cache answers.
    settings().SetInt(property.key, 7);
    EXPECT_EQ(property.read(store()), 42);
}

TEST_P(CachedRead, ASentinelValueInTheCacheGoesBackToStorage) {
    const CachedInt& property = GetParam();
    // The write puts the sentinel in both cache and storage. For Brawns, -1 is cached, storage
    // then changes to 5, and the read returns 5 rather than -1.
    property.write(store(), property.sentinel);
    settings().SetInt(property.key, 5);
    EXPECT_EQ(property.read(store()), 5);
}

TEST_P(CachedRead, EveryWriteIsSavedAtOnce) {
    const CachedInt& property = GetParam();
    const int writesBefore = storage_->writes;
    property.write(store(), 23);
    // Exactly one more write: a missing save and a needless second one both fail.
    EXPECT_EQ(storage_->writes, writesBefore + 1);
    EXPECT_EQ(Saved().GetInt(property.key), 23);
    EXPECT_EQ(property.read(store()), 23);
}

INSTANTIATE_TEST_SUITE_P(Store, CachedRead, ::testing::ValuesIn(kCachedInts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressFixture, CoinsAddAndDeleteWithoutABalanceCheck) {
    store().AddCoins(2000);
    store().DelCoins(500);
    EXPECT_EQ(store().Coins(), 1500);
    // 1500 - 1600 leaves -100, which is kept and saved as it is. A caller that must not overspend
    // has to compare the balance first.
    store().DelCoins(1600);
    EXPECT_EQ(store().Coins(), -100);
    EXPECT_EQ(Saved().GetInt("TestCoins"), -100);
}

// 9 + 10 gives 19, above the cap of 10 that AddBrawnByTime respects; the two ways of adding must
// stay separate.
TEST_F(ProgressFixture, RewardBrawnsPassTheCap) {
    store().Brawns(9);
    store().AddBrawns(10);
    EXPECT_EQ(store().Brawns(), 19);
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 19);
}

// A time refill is added only while the sum stays within the cap; one that
// would pass it is dropped whole, not clamped. The sum cannot wrap round.
TEST_F(ProgressFixture, AddBrawnByTimeDropsARefillThatWouldPassTheCap) {
    struct Case {
        int before, added, after;
    };
    // 7 + 3 = 10 just meets the cap and is kept, while 9 + 2 = 11 leaves 9. A count already at 10
    // or 19 gets nothing. The cases with the largest int would turn negative in a plain int sum
    // and seem to fit under the cap.
    for (const Case c :
         {Case{7, 3, 10}, Case{9, 2, 9}, Case{5, 1, 6}, Case{9, 1, 10}, Case{10, 1, 10},
          Case{8, 3, 8}, Case{19, 3, 19}, Case{5, std::numeric_limits<int>::max(), 5},
          Case{std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()}}) {
        store().Brawns(c.before);
        store().AddBrawnByTime(c.added);
        EXPECT_EQ(store().Brawns(), c.after) << c.before << " + " << c.added;
        // A dropped refill still finds its count in storage, because the setter above saved it.
        EXPECT_EQ(Saved().GetInt("TestBrawns"), c.after) << c.before << " + " << c.added;
    }
}

TEST_F(ProgressFixture, LevelsGrowWithoutBoundAndUnlockAll) {
    store().Levels(10);
    store().NextLevel();
    EXPECT_EQ(store().Levels(), 11);
    // NextLevel has gone one past MaxLevel, so ToMaxLevel lowers the count here from 11 to 10: it
    // sets the value and does not take the greater one.
    store().ToMaxLevel();
    EXPECT_EQ(store().Levels(), BrawnManager::MaxLevel);
    EXPECT_EQ(Saved().GetInt("TestLevels"), 10);
}

TEST_F(ProgressFixture, PackStateIsReadFromStorageEveryTime) {
    EXPECT_FALSE(store().IsGetPack());
    // Direct changes to storage show up in both directions, unlike with the cached integers, where
    // the old value would be returned.
    settings().SetInt("TestPackGetState", 1);
    EXPECT_TRUE(store().IsGetPack());
    settings().SetInt("TestPackGetState", 0);
    EXPECT_FALSE(store().IsGetPack());
    store().GetPack();
    EXPECT_EQ(Saved().GetInt("TestPackGetState"), 1);
}

TEST_F(ProgressFixture, StoreVolumesAreReadFromStorageAndChangedByAddition) {
    EXPECT_EQ(store().MusicValue(), 0.0f);
    EXPECT_EQ(store().SoundValue(), 0.0f);
    // The argument is added to the stored value with no clamping: 0 + 2 gives 2 and 0 - 1 gives
    // -1. These floats are exact, so plain equality works.
    store().ChangeMusicValue(2);
    store().ChangeSoundValue(-1);
    EXPECT_EQ(Saved().GetFloat("GameMusicValue"), 2.0f);
    EXPECT_EQ(Saved().GetFloat("GameSoundValue"), -1.0f);
    settings().SetFloat("GameMusicValue", 0.5f);
    EXPECT_EQ(store().MusicValue(), 0.5f);
}

TEST_F(ProgressFixture, RefillTimestampWithoutAStoredValueIsNowAndNotSaved) {
    EXPECT_EQ(store().GetBrawnsTime(), "2024/05/01 12:00:00");
    // Reading must not write: the key is still absent after the getter has fallen back to the
    // clock.
    EXPECT_FALSE(settings().HasKey("TestBrawnsTime"));
    // Cached: a later read gives the same text although the clock moved.
    clock_->Advance(60);
    EXPECT_EQ(store().GetBrawnsTime(), "2024/05/01 12:00:00");
}

TEST_F(ProgressFixture, RefillTimestampPrefersTheStoredText) {
    settings().SetString("TestBrawnsTime", "2024/04/30 08:00:00");
    EXPECT_EQ(store().GetBrawnsTime(), "2024/04/30 08:00:00");
    // The overload with an argument is the setter, despite its name, and it saves at once.
    store().GetBrawnsTime("2024/05/01 09:30:00");
    EXPECT_EQ(Saved().GetString("TestBrawnsTime"), "2024/05/01 09:30:00");
}

TEST_F(ProgressFixture, FreshInstallStartsWithFullBrawnsAndLevelOne) {
    store().InitFirstRun();
    EXPECT_EQ(store().Coins(), 0);
    EXPECT_EQ(store().Brawns(), 10);
    EXPECT_EQ(store().Levels(), 1);
    const engine::Settings saved = Saved();
    // This stored mark sits beside the starting values; a repeated call must leave later progress
    // alone.
    EXPECT_EQ(saved.GetInt("FirstTestValue"), 1);
    EXPECT_EQ(saved.GetInt("TestBrawns"), 10);
    EXPECT_EQ(saved.GetInt("TestLevels"), 1);
    EXPECT_EQ(saved.GetString("TestBrawnsTime"), "2024/05/01 12:00:00");
}

TEST_F(ProgressFixture, FirstRunInitialisationRunsOnce) {
    store().InitFirstRun();
    // 3 and 4 differ from the starting 10 and 1, and the clock moves an hour, so a second
    // initialisation would show in each check.
    store().Brawns(3);
    store().Levels(4);
    clock_->Advance(3600);
    store().InitFirstRun();
    EXPECT_EQ(store().Brawns(), 3);
    EXPECT_EQ(store().Levels(), 4);
    EXPECT_EQ(Saved().GetString("TestBrawnsTime"), "2024/05/01 12:00:00");
}

TEST_F(ProgressFixture, PlayingSpendsOneBrawnAndNeedsOne) {
    store().Brawns(1);
    EXPECT_TRUE(store().SpendBrawnToPlay());
    EXPECT_EQ(store().Brawns(), 0);
    // With no brawn left the call refuses and the count stays at 0 instead of going negative.
    EXPECT_FALSE(store().SpendBrawnToPlay());
    EXPECT_EQ(Saved().GetInt("TestBrawns"), 0);
}

TEST_F(ProgressFixture, ProgressSurvivesARestart) {
    store().InitFirstRun();
    store().AddCoins(1200);
    store().NextLevel();
    store().tempLevelId = 2;

    // From here on Instance() answers for this newer engine, so store() would no longer reach the
    // first one. The old manager is therefore looked up through engine_.
    engine::Engine restarted;
    auto storage = std::make_unique<engine::MemorySettingsStorage>();
    // Only the saved document is carried over, so whatever lived just in memory is lost, as in a
    // new process.
    storage->document = storage_->document;
    restarted.SetSettingsStorage(std::move(storage));
    BrawnManager& again = BrawnManager::Instance();
    EXPECT_NE(&again, engine_.Service<BrawnManager>());
    EXPECT_EQ(again.Coins(), 1200);
    EXPECT_EQ(again.Brawns(), 10);
    EXPECT_EQ(again.Levels(), 2);
    EXPECT_EQ(again.tempLevelId, 1);  // the chosen level is not saved
}
