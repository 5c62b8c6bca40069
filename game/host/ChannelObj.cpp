/*
 * Fills the record from the constructor's arguments. A null entrance list is replaced by a new
 * empty one, so readers can dereference `entranceArr` unchecked.
 */
#include "game/host/ChannelObj.h"

// Inside the parentheses a shared name means the parameter, so `std::move(mail)` empties the
// argument, not the member.
ChannelObj::ChannelObj(Channel initChannel, Platform platform, EntranceList entranceArr,
                       bool moreGames, bool ysclBtn, bool showMail, bool showAdIcon,
                       bool showLogout, bool showExit, bool showSideCard, int safeSize, int AGE,
                       std::string mail, std::string SCIauthor, std::string SCInumber)
    : initChannel(initChannel),
      mail(std::move(mail)),
      moreGames(moreGames),
      ysclBtn(ysclBtn),
      showMail(showMail),
      showAdIcon(showAdIcon),
      showLogout(showLogout),
      showExit(showExit),
      showSideCard(showSideCard),
      platform(platform),
      entranceArr(entranceArr ? std::move(entranceArr) : std::make_shared<std::vector<bool>>()),
      SCIauthor(std::move(SCIauthor)),
      SCInumber(std::move(SCInumber)),
      AGE(AGE),
      safeSize(safeSize) {}
