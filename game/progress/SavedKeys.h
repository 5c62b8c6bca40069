#pragma once
// Every key the game keeps in the persistent settings, with its type and the
// value read when it is absent. Code that reads or writes a saved key names it
// from this table (the store's key fields are initialised from it too).
// Per-item keys are the prefix followed by the item's id in decimal, without
// separator: Indexed(GirdBox, 3) is "GirdBox3".
#include <string>
#include <string_view>

namespace SavedKey {

// ---- Progress store (BrawnManager) -------------------------------------------
inline constexpr std::string_view TestCoins = "TestCoins";  // int, 0: coin balance
inline constexpr std::string_view TestBrawns =
    "TestBrawns";  // int, 0: brawns; rewards may push it past BrawnsMax (10)
inline constexpr std::string_view TestBrawnsTime =
    "TestBrawnsTime";  // string, "": local time of the last refill, "yyyy/MM/dd HH:mm:ss";
                       // empty counts as now
inline constexpr std::string_view TestLevels =
    "TestLevels";  // int, 0: unlocked levels, level k playable when k <= it; 1 after the
                   // first run, MaxLevel + 1 once the last level is won
inline constexpr std::string_view TestPackGetState =
    "TestPackGetState";  // int, 0: 1 once the new-player pack was claimed
inline constexpr std::string_view FirstTestValue =
    "FirstTestValue";  // int, 0: first-run flag, 1 once the first-run set-up ran
inline constexpr std::string_view GameMusicValue =
    "GameMusicValue";  // float, 0: the store's music volume; no screen reads it
inline constexpr std::string_view GameSoundValue =
    "GameSoundValue";  // float, 0: the store's sound volume; no screen reads it

// ---- Skin shops ----------------------------------------------------------------
inline constexpr std::string_view CurrentSkinNum =
    "CurrentSkinNum";  // int, 0: id of the hero skin in use; picks the hero of a level
inline constexpr std::string_view RunItemSkin =
    "RunItemSkin";  // prefix, int, 0: hero skin n 0 locked, 1 owned, 2 in use; skin 0 is set
                    // to 2 the first time the skin shop opens
inline constexpr std::string_view TavoItemSkin =
    "TavoItemSkin";  // prefix, int, 0: skin n of the second skin shop, 0/1/2 as above
inline constexpr std::string_view CurrentTavoSkinNum =
    "CurrentTavoSkinNum";  // int, 0: skin in use in the second skin shop
inline constexpr std::string_view GauntlyItemSkin =
    "GauntlyItemSkin";  // prefix, int, 0: skin n of the ad-unlock skin shop, 0/1/2 as above
inline constexpr std::string_view CurrentGauntlySkinNum =
    "CurrentGauntlySkinNum";  // int, 0: skin in use in the ad-unlock skin shop

// ---- Gun shop --------------------------------------------------------------------
inline constexpr std::string_view QuillbrandGun =
    "QuillbrandGun";  // prefix, int, 0: gun n owned (1) or not (0); gun 0 is set to 1 when
                      // the gun shop shows it
inline constexpr std::string_view CurrentWearNum =
    "CurrentWearNum";  // int, -1: worn item number; read only, nothing writes it

// ---- Draws and sign-in -------------------------------------------------------------
inline constexpr std::string_view MarrowhaulLotteryDrawCount =
    "MarrowhaulLotteryDrawCount";  // int, 0: remaining lucky-draw chances
// int, 0: set to 1 when the lucky draw awards that prize; nothing reads them.
inline constexpr std::string_view ItemTruck3 = "ItemTruck3";
inline constexpr std::string_view ItemTrailer3 = "ItemTrailer3";
inline constexpr std::string_view ItemTrailer4 = "ItemTrailer4";
inline constexpr std::string_view ItemTrailer5 = "ItemTrailer5";
inline constexpr std::string_view GirdBox =
    "GirdBox";  // prefix, int, 0: nine-grid cell n opened (1) or not (0)
inline constexpr std::string_view checkDayCount =
    "checkDayCount";  // int, 0: daily sign-ins made so far (catch-ups not counted)
// string, "": the date of the first sign-in of the current calendar, in the
// short date text form; it fixes the calendar (day i is the i-th day after it).
inline constexpr std::string_view checkDay = "checkDay";
inline constexpr std::string_view CheckInRecord =
    "CheckInRecord";  // prefix (day index n from 0), int, 0: state of that calendar day

// ---- Audio, privacy, minimap ---------------------------------------------------------
inline constexpr std::string_view MusicValue = "MusicValue";  // float 0..1, absent: volume stays 1
inline constexpr std::string_view SoundValue = "SoundValue";  // float 0..1, absent: volume stays 1
inline constexpr std::string_view AgreePrivacyPolicy =
    "Agree to the privacy policy";  // string, absent: "Agreed" once the policy was accepted
inline constexpr std::string_view MinimapCameraHeight =
    "MinimapCameraHeight";  // float, kept by the minimap

/// A per-item key: `prefix` followed by `id` in decimal.
inline std::string Indexed(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

}  // namespace SavedKey
