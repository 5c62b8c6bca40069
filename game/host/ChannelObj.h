#pragma once
// ChannelObj: the channel configuration record handed to every "onChannelInfo"
// callback, filled once from the receiver's current values.
#include <memory>
#include <string>
#include <vector>

#include "game/host/Channel.h"
#include "game/host/Platform.h"

/// Entrance flags of the main menu. Every record shares the list object the
/// operate-event component holds (a new channel message replaces that object).
using EntranceList = std::shared_ptr<std::vector<bool>>;

class ChannelObj {
public:
    ChannelObj(Channel initChannel, Platform platform, EntranceList entranceArr, bool moreGames,
               bool ysclBtn, bool showMail, bool showAdIcon, bool showLogout, bool showExit,
               bool showSideCard, int safeSize, int AGE, std::string mail, std::string SCIauthor,
               std::string SCInumber);

    Channel initChannel = Channel::Null;
    std::string mail;           // customer-service mail shown in settings
    bool moreGames = false;     // more-games button
    bool ysclBtn = false;       // privacy-policy button
    bool showMail = false;      // mail line
    bool showAdIcon = false;    // ad-icon widgets
    bool showLogout = false;    // logout button
    bool showExit = false;      // the game shows its own exit dialog
    bool showSideCard = false;  // side-bar widgets
    Platform platform = Platform::Null;
    EntranceList entranceArr;  // never null; one flag per main-menu entrance, in order
    std::string SCIauthor;     // software registration author line
    std::string SCInumber;     // software registration number line
    int AGE = 0;               // age badge 1..4; other values show none
    int safeSize = 0;          // safe-area inset, layout pixels
};
