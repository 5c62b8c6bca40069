#pragma once
// TestHost: the host of unit and integration tests. It records every command
// the game sends, in order, and answers only when the test tells it to —
// through the engine's message path, as a real host does.
//
//   auto host = TestHost::Install(engine);
//   ... the game sends "TestADShowVideo" "Coins" ...
//   host->Answer("callMsg", "ok");   // delivered at the start of the next frame
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/host/Host.h"

namespace engine {
class Engine;
}

struct HostCommand {
    std::string command;
    std::string param;
    bool operator==(const HostCommand&) const = default;
};

class TestHost final : public Host {
public:
    explicit TestHost(engine::Engine& engine) : engine_(engine) {}

    /// A new TestHost, installed as the host of `engine`.
    static std::shared_ptr<TestHost> Install(engine::Engine& engine);

    void Send(const std::string& command, const std::string& param) override;

    /// Every command so far, oldest first.
    const std::vector<HostCommand>& commands() const { return commands_; }
    /// The names only, oldest first.
    std::vector<std::string> CommandNames() const;
    /// How many times `command` was sent (with any parameter).
    int Count(std::string_view command) const;
    /// Whether `command` was sent with `param`.
    bool Sent(std::string_view command, std::string_view param) const;
    /// The last command, or an empty one.
    HostCommand Last() const { return commands_.empty() ? HostCommand{} : commands_.back(); }
    void Clear() { commands_.clear(); }

    /// Sends the receiver method `method` with `argument` to the object named
    /// receiverName; the engine delivers it at the start of the next frame.
    void Answer(const std::string& method, const std::string& argument) const;

    std::string receiverName = "ClientIdeMessage";

private:
    engine::Engine& engine_;
    std::vector<HostCommand> commands_;
};
