#pragma once
// ClientIde: the vocabulary of the host protocol — command names, and the
// audio codes of the audio route (ClientIdeSystem::Control with an int code).
#include <string_view>

namespace ClientIde {

// Audio codes (index the audio route's command list).
inline constexpr int PlayMusic = 1;
inline constexpr int PlaySound = 2;
inline constexpr int SetMusic = 3;
inline constexpr int SetSound = 4;
inline constexpr int StopMusic = 5;
inline constexpr int StopSound = 6;
inline constexpr int PauseMusic = 7;
inline constexpr int PauseSound = 8;

// Command names (those marked "unused" are part of the protocol; the game never sends them).
inline constexpr std::string_view Img = "CustomizeImg";
inline constexpr std::string_view Interstitial = "ADInterstitial";  // unused
inline constexpr std::string_view Video = "ADShowVideo";
inline constexpr std::string_view NativeNt = "ADShowNativeNt";  // unused
inline constexpr std::string_view Native = "ADShowNative";
inline constexpr std::string_view iconNative = "showIconNavtive";
inline constexpr std::string_view ShowBanner = "showBanner";    // unused
inline constexpr std::string_view HideBanner = "hideBanner";    // unused
inline constexpr std::string_view GetADInfo = "getAdInfo";      // unused
inline constexpr std::string_view HideNative = "ADHideNative";  // unused
inline constexpr std::string_view Quit = "ADShowQuit";
inline constexpr std::string_view MoreExciting = "ADShowMoreExciting";
inline constexpr std::string_view Yscl = "YinSiZhengCe";
inline constexpr std::string_view YsclVal = "YinSiZhengCeVal";
inline constexpr std::string_view Alert = "ADShowAlert";
inline constexpr std::string_view Toast = "ADShowTost";  // unused
inline constexpr std::string_view TestNative = "TestADShowNative";
inline constexpr std::string_view TestInterstitial = "TestADInterstitial";
inline constexpr std::string_view TestVideo = "TestADShowVideo";
inline constexpr std::string_view Ready = "onReady";
inline constexpr std::string_view ChannelInfo = "onChannelInfo";
inline constexpr std::string_view Logout = "onLogout";
inline constexpr std::string_view ABPath = "onAbPath";  // unused
inline constexpr std::string_view ReqOperate = "onReqOperate";
inline constexpr std::string_view onSideBar = "onShowSideCardView";
inline constexpr std::string_view onInit = "onInit";  // unused
inline constexpr std::string_view EnterGame = "onEnterGame";
inline constexpr std::string_view vibShort = "onVibrateShort";
inline constexpr std::string_view vibLong = "onVibrateLong";
inline constexpr std::string_view hasShortcut = "onHasShortcutInstalled";
inline constexpr std::string_view installShortcut = "onInstallShortcut";
inline constexpr std::string_view isShortcut = "isStartupByShortcut";  // unused

}  // namespace ClientIde
