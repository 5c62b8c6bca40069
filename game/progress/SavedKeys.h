#pragma once
// Every key the game keeps in the persistent settings, with its type and the
// value read when it is absent. Per-item keys are the prefix followed by the
// item's id in decimal, without separator ("GirdBox" + 3 = "GirdBox3").
#include <string>
#include <string_view>

namespace SavedKey {

// ---- Progress store (BrawnManager) -------------------------------------------
inline constexpr std::string_view TestCoins = "TestCoins";    // int, 0: coin balance
inline constexpr std::string_view TestBrawns = "TestBrawns";  // int, 0: brawns (may exceed 10)
inline constexpr std::string_view TestBrawnsTime =
    "TestBrawnsTime";  // string, "": last refill, "yyyy/MM/dd HH:mm:ss"
inline constexpr std::string_view TestLevels =
    "TestLevels";  // int, 0: unlocked levels (1 after first run, up to 11)
inline constexpr std::string_view TestPackGetState =
    "TestPackGetState";  // int, 0: 1 once the new-player pack was claimed
inline constexpr std::string_view FirstTestValue =
    "FirstTestValue";  // int, 0: 1 once the first run was set up
inline constexpr std::string_view GameMusicValue =
    "GameMusicValue";  // float, 0: store's music volume (unused)
inline constexpr std::string_view GameSoundValue =
    "GameSoundValue";  // float, 0: store's sound volume (unused)

// ---- Skin shops ----------------------------------------------------------------
inline constexpr std::string_view CurrentSkinNum = "CurrentSkinNum";  // int, 0: hero skin in use
inline constexpr std::string_view RunItemSkin =
    "RunItemSkin";  // prefix, int, 0: 0 locked, 1 owned, 2 in use
inline constexpr std::string_view TavoItemSkin =
    "TavoItemSkin";  // prefix, int, 0: second shop's skin state
inline constexpr std::string_view CurrentTavoSkinNum = "CurrentTavoSkinNum";  // int, 0
inline constexpr std::string_view GauntlyItemSkin =
    "GauntlyItemSkin";  // prefix, int, 0: ad-unlock shop's skin state
inline constexpr std::string_view CurrentGauntlySkinNum = "CurrentGauntlySkinNum";  // int, 0

// ---- Gun shop --------------------------------------------------------------------
inline constexpr std::string_view QuillbrandGun =
    "QuillbrandGun";  // prefix, int, 0: gun owned (1) or not (0)
inline constexpr std::string_view CurrentWearNum =
    "CurrentWearNum";  // int, -1: worn item (read only)

// ---- Draws and sign-in -------------------------------------------------------------
inline constexpr std::string_view MarrowhaulLotteryDrawCount =
    "MarrowhaulLotteryDrawCount";                                 // int, 0: lucky-draw chances
inline constexpr std::string_view ItemTruck3 = "ItemTruck3";      // int, 0: lucky-draw prize won
inline constexpr std::string_view ItemTrailer3 = "ItemTrailer3";  // int, 0
inline constexpr std::string_view ItemTrailer4 = "ItemTrailer4";  // int, 0
inline constexpr std::string_view ItemTrailer5 = "ItemTrailer5";  // int, 0
inline constexpr std::string_view GirdBox = "GirdBox";  // prefix, int, 0: nine-grid cell opened
inline constexpr std::string_view checkDayCount = "checkDayCount";  // int, 0: sign-ins made
inline constexpr std::string_view checkDay = "checkDay";  // string, "": first sign-in, "yyyy/MM/dd"
inline constexpr std::string_view CheckInRecord = "CheckInRecord";  // prefix (day 0..6), int, 0

// ---- Audio, privacy, minimap ---------------------------------------------------------
inline constexpr std::string_view MusicValue = "MusicValue";  // float 0..1, absent: volume stays 1
inline constexpr std::string_view SoundValue = "SoundValue";  // float 0..1, absent: volume stays 1
inline constexpr std::string_view AgreePrivacyPolicy =
    "Agree to the privacy policy";  // string, absent; "Agreed" once accepted
inline constexpr std::string_view MinimapCameraHeight =
    "MinimapCameraHeight";  // float, kept by the minimap

/// A per-item key: `prefix` followed by `id` in decimal.
inline std::string Indexed(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

}  // namespace SavedKey
