#pragma once
// ChannelMessage: the values of one callChannel message from the host, read
// as a whole before any of them replaces the receiver's. Keys and types:
//   "channelName" text (a Channel name in exact case, or its number), "mail" text,
//   "moreGames" "ysclBtn" "showMail" "showAdIcon" "showExit" "showLogout" booleans,
//   "platform" text (a Platform name or number), "showSideCard" boolean,
//   "safeSize" integer, "entrance" text ("true_false"), "SCIauthor" "SCInumber" text,
//   "AGE" integer. An absent key gives the default below; other keys are ignored.
#include <string>

#include "game/host/Channel.h"
#include "game/host/Platform.h"

struct ChannelMessage {
    Channel channel = Channel::Null;
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;
    bool showExit = false;
    bool showLogout = false;
    bool showSideCard = false;
    Platform platform = Platform::Null;
    int safeSize = 0;
    std::string entrance;
    std::string SCIauthor;
    std::string SCInumber;
    int AGE = 0;

    /// Reads a JSON object; returns why it cannot be used (not an object, a key of
    /// another type, an unknown channel or platform), or "" on success.
    static std::string Read(const std::string& info, ChannelMessage& out);
};
