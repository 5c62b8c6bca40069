/*
 * Keeps the player's progress in memory and in the engine's settings, and works out the timed
 * brawn refill. Setters write the cached field and the stored key together, and the Add, Del and
 * Spend operations go through a getter and then a setter, so both copies move in step. The refill
 * compares a saved text timestamp with the wall clock, which lets brawns build up while the game
 * is closed. InitFirstRun has to come before the first RefillStep of a new player, since it sets
 * the full count and the starting timestamp.
 */
#include "game/progress/BrawnManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "game/progress/WallClock.h"

BrawnManager& BrawnManager::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    if (auto* store = engine.Service<BrawnManager>()) return *store;
    auto store = std::make_shared<BrawnManager>(engine);
    // The engine has to share ownership from here on: the local pointer ends with this call, and
    // the returned reference relies on the store living on.
    engine.Provide(store);
    return *store;
}

engine::Settings& BrawnManager::settings() const {
    return engine_.settings();
}

void BrawnManager::SaveInt(const std::string& key, int value) {
    settings().SetInt(key, value);
    settings().Save();
}

// ---- Coins -------------------------------------------------------------------

int BrawnManager::Coins() {
    // A cached 0 may mean "not read yet" or a real empty balance. Reading again is harmless in the
    // second case, because the setter stored that same 0.
    if (coins == 0) coins = settings().GetInt(CoinsPPName, 0);
    return coins;
}

void BrawnManager::Coins(int value) {
    coins = value;
    SaveInt(CoinsPPName, value);
}

void BrawnManager::AddCoins(int coinsNum) {
    Coins(Coins() + coinsNum);
}
void BrawnManager::DelCoins(int coinsNum) {
    Coins(Coins() - coinsNum);
}

// ---- Brawns ------------------------------------------------------------------

int BrawnManager::Brawns() {
    // Here -1 means "not read yet", so a real count of 0 stays cached and is not read again.
    if (brawns == -1) brawns = settings().GetInt(BrawnsPPName, 0);
    return brawns;
}

void BrawnManager::Brawns(int value) {
    brawns = value;
    SaveInt(BrawnsPPName, value);
}

void BrawnManager::AddBrawns(int brawnNum) {
    Brawns(Brawns() + brawnNum);
}

void BrawnManager::AddBrawnByTime(int brawnNum) {
    // Summed in 64 bits: a huge refill count must not wrap round below the cap.
    const int64_t after = int64_t{Brawns()} + brawnNum;
    // A count that rewards have lifted over the cap is left as it is: 12 + 1 is dropped, and the
    // player keeps 12.
    if (after > BrawnsMax) return;
    Brawns(static_cast<int>(after));
}

std::string BrawnManager::GetBrawnsTime() {
    if (!getBrawnsTime.empty()) return getBrawnsTime;
    std::string stored = settings().GetString(BrawnsTimePPName, "");
    // The current time is cached though not saved. Without that, each call would return a later
    // moment and the elapsed time measured from it would never grow.
    getBrawnsTime = stored.empty() ? WallClock::Current().Now().GeneralText() : std::move(stored);
    return getBrawnsTime;
}

void BrawnManager::GetBrawnsTime(const std::string& value) {
    getBrawnsTime = value;
    settings().SetString(BrawnsTimePPName, value);
    settings().Save();
}

// ---- Volumes of the store ----------------------------------------------------

float BrawnManager::MusicValue() {
    musicValue = settings().GetFloat(MusicPPName, 0.0f);
    return musicValue;
}

void BrawnManager::MusicValue(float value) {
    musicValue = value;
    settings().SetFloat(MusicPPName, value);
    settings().Save();
}

void BrawnManager::ChangeMusicValue(int value) {
    MusicValue(MusicValue() + static_cast<float>(value));
}

float BrawnManager::SoundValue() {
    soundValue = settings().GetFloat(SoundPPName, 0.0f);
    return soundValue;
}

void BrawnManager::SoundValue(float value) {
    soundValue = value;
    settings().SetFloat(SoundPPName, value);
    settings().Save();
}

void BrawnManager::ChangeSoundValue(int value) {
    SoundValue(SoundValue() + static_cast<float>(value));
}

// ---- Levels and pack -----------------------------------------------------------

int BrawnManager::Levels() {
    if (levels == 1) levels = settings().GetInt(levelSaveName, 0);
    return levels;
}

void BrawnManager::Levels(int value) {
    levels = value;
    SaveInt(levelSaveName, value);
}

void BrawnManager::NextLevel() {
    Levels(Levels() + 1);
}
void BrawnManager::ToMaxLevel() {
    Levels(MaxLevel);
}

int BrawnManager::PackGetState() {
    packGetState = settings().GetInt(SavePackGetState, 0);
    return packGetState;
}

void BrawnManager::PackGetState(int value) {
    packGetState = value;
    SaveInt(SavePackGetState, value);
}

// ---- First run, refill and spending ----------------------------------------------

void BrawnManager::InitFirstRun() {
    if (settings().GetInt(firstValueName, 0) != 0) return;
    Brawns(BrawnsMax);
    GetBrawnsTime(WallClock::Current().Now().GeneralText());
    Levels(1);
    // Set last, because the steps above save one by one: a run cut short among them finds the flag
    // still 0 and repeats the whole set-up.
    settings().SetInt(firstValueName, 1);
    settings().Save();
}

BrawnRefill BrawnManager::RefillStep() {
    const LocalDateTime now = WallClock::Current().Now();
    const std::string stamp = GetBrawnsTime();
    std::optional<LocalDateTime> last = LocalDateTime::ParseGeneral(stamp);
    if (!last) {
        // A damaged timestamp must not block the menu: restart the interval from now.
        engine::Log::Warn("brawn refill time \"" + stamp + "\" is unreadable; restarted from now");
        GetBrawnsTime(now.GeneralText());
        last = now;
    }
    // Both moments are read as the same local clock, so no time zone enters the difference.
    const int64_t elapsed = now.ToSeconds() - last->ToSeconds();

    BrawnRefill result;
    if (Brawns() < BrawnsMax) {
        // With 130 seconds elapsed, 300 - 130 = 170 remain and the text is "02:50". At exactly 300
        // it reads "05:00", and the refill below follows one second later.
        const int64_t remaining = BrawnsTime - elapsed % BrawnsTime;
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(remaining / 60),
                      static_cast<long long>(remaining % 60));
        result.countdownText = text;
    }
    if (elapsed > BrawnsTime) {
        // 650 seconds give two brawns. The quotient is limited before the cast, since a very old
        // timestamp could exceed the range of int.
        AddBrawnByTime(static_cast<int>(std::min<int64_t>(elapsed / BrawnsTime, INT32_MAX)));
        // The interval restarts at now, so the 50 seconds left over from 650 are not carried on.
        // This also happens when the cap dropped the refill, so a full player's clock keeps being
        // renewed.
        GetBrawnsTime(now.GeneralText());
        result.refilled = true;
    } else {
        nextGetBrawnsTime = elapsed;
    }
    return result;
}

bool BrawnManager::SpendBrawnToPlay() {
    if (Brawns() <= 0) return false;
    Brawns(Brawns() - 1);
    return true;
}
