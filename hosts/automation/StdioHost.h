#pragma once
// StdioHost: the automation host's side of the bridge. Every command the game
// sends is written to stdout as one JSON line ({"cmd":…,"param":…}); answers
// come back as host-message lines on stdin (see AutomationProtocol).
#include <cstdio>
#include <functional>
#include <string>

#include "AutomationProtocol.h"
#include "game/host/Host.h"

namespace hosts {

class StdioHost final : public Host {
public:
    using Output = std::function<void(const std::string& line)>;
    explicit StdioHost(Output output) : output_(std::move(output)) {}
    void Send(const std::string& command, const std::string& param) override {
        output_(AutomationProtocol::CommandLine(command, param));
    }

private:
    Output output_;
};

}  // namespace hosts
