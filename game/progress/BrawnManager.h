#pragma once
// BrawnManager: the single store of the player's core progress — coins, brawns
// (stamina, refilled on the wall clock), unlocked levels, the level in play,
// the new-player pack and the first-run flag. Every write is saved at once.
//
// One store per engine run, created on first use: BrawnManager::Instance().
// Properties are pairs of overloads: Coins() reads, Coins(value) writes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/progress/SavedKeys.h"

namespace engine {
class Engine;
class Settings;
}  // namespace engine

/// What one refill step asks the main menu to show.
struct BrawnRefill {
    /// The countdown to the next brawn, "mm:ss"; set only while Brawns < BrawnsMax.
    std::optional<std::string> countdownText;
    /// A refill interval passed: the timestamp was renewed, redraw the brawn count.
    bool refilled = false;
};

class BrawnManager {
public:
    /// The store of the current engine run.
    static BrawnManager& Instance();
    explicit BrawnManager(engine::Engine& engine) : engine_(engine) {}
    BrawnManager(const BrawnManager&) = delete;
    BrawnManager& operator=(const BrawnManager&) = delete;

    // Cached values and their keys (from SavedKeys.h), in declaration order.
    int coins = 0;
    std::string CoinsPPName{SavedKey::TestCoins};
    int brawns = -1;
    std::string BrawnsPPName{SavedKey::TestBrawns};
    int BrawnsMax = 10;    // cap of the time refill
    int BrawnsTime = 300;  // seconds per refill interval
    int64_t nextGetBrawnsTime =
        0;  // seconds since the last refill, as of the last step under one interval
    std::string getBrawnsTime;
    std::string BrawnsTimePPName{SavedKey::TestBrawnsTime};
    float musicValue = 1.0f;
    std::string MusicPPName{SavedKey::GameMusicValue};
    float soundValue = 1.0f;
    std::string SoundPPName{SavedKey::GameSoundValue};
    int tempLevelId = 1;  // level chosen or in play, 1..MaxLevel; not saved
    int tempModeId = 0;   // not saved, not used
    std::string levelSaveName{SavedKey::TestLevels};
    int levels = 1;
    std::string SavePackGetState{SavedKey::TestPackGetState};
    int packGetState = 0;

    static constexpr int MaxLevel = 10;
    static constexpr std::string_view SaveCurrentSkin = SavedKey::CurrentSkinNum;
    static constexpr std::string_view SaveSkinName = SavedKey::RunItemSkin;
    static constexpr std::string_view firstValueName = SavedKey::FirstTestValue;

    /// Coin balance (re-read from storage while the cache is 0).
    int Coins();
    void Coins(int value);
    void AddCoins(int coinsNum);
    /// Does not check the balance: callers check Coins() >= price first.
    void DelCoins(int coinsNum);

    /// Brawn count (re-read from storage while the cache is -1).
    int Brawns();
    void Brawns(int value);
    /// Rewards: no cap, the count may pass BrawnsMax.
    void AddBrawns(int brawnNum);
    /// Time refill: adds brawnNum only when the sum stays within BrawnsMax; a
    /// refill that would pass the cap is dropped whole (9 + 2 stays 9).
    void AddBrawnByTime(int brawnNum);

    /// Local time of the last refill as text; when none is stored, now (not saved).
    std::string GetBrawnsTime();
    void GetBrawnsTime(const std::string& value);

    /// The store's own volumes, always read from storage (0 when absent); no screen uses them.
    float MusicValue();
    void MusicValue(float value);
    void ChangeMusicValue(int value);
    float SoundValue();
    void SoundValue(float value);
    void ChangeSoundValue(int value);

    /// Unlocked levels (re-read from storage while the cache is 1).
    int Levels();
    void Levels(int value);
    /// One more level unlocked, without upper bound.
    void NextLevel();
    /// Unlocks every level.
    void ToMaxLevel();

    /// New-player pack: 1 once claimed; always read from storage.
    int PackGetState();
    void PackGetState(int value);
    void GetPack() { PackGetState(1); }
    bool IsGetPack() { return PackGetState() == 1; }

    /// First start of the main menu: full brawns, refill clock started now, level 1 unlocked.
    /// Does nothing once "FirstTestValue" is 1.
    void InitFirstRun();
    /// The main menu's per-frame refill: counts whole refill intervals since the
    /// stored timestamp, adds them by time and restarts the interval.
    BrawnRefill RefillStep();
    /// Spends one brawn to play; false (and nothing spent) when there is none.
    bool SpendBrawnToPlay();

private:
    engine::Settings& settings() const;
    void SaveInt(const std::string& key, int value);

    engine::Engine& engine_;
};
