#pragma once
// PageHost: the game's host in the web edition is the page around it
// (hosts/web/brawn.js). Every command goes to the page as one call,
// window.brawnHost[command](parameter); the page answers with
// Module.SendMessage("ClientIdeMessage", method, argument).
#include <string>

#include "game/host/Host.h"

namespace hosts {

class PageHost final : public Host {
public:
    void Send(const std::string& command, const std::string& param) override;
};

}  // namespace hosts
