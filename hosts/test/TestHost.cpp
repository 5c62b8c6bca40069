/*
 * Appends each command the game sends to one vector, which the query methods scan by exact string
 * comparison. Replies travel the other way: Answer posts an engine message to the object named by
 * receiverName, so a test controls when and whether the game hears back.
 */
#include "hosts/test/TestHost.h"

#include "engine/core/Engine.h"
#include "game/host/ClientIdeSystem.h"

std::shared_ptr<TestHost> TestHost::Install(engine::Engine& engine) {
    auto host = std::make_shared<TestHost>(engine);
    ClientIdeSystem::InstallHost(engine, host);
    return host;
}

void TestHost::Send(const std::string& command, const std::string& param) {
    commands_.push_back({command, param});
}

std::vector<std::string> TestHost::CommandNames() const {
    std::vector<std::string> names;
    names.reserve(commands_.size());
    for (const HostCommand& sent : commands_) names.push_back(sent.command);
    return names;
}

int TestHost::Count(std::string_view command) const {
    int count = 0;
    for (const HostCommand& sent : commands_) count += sent.command == command ? 1 : 0;
    return count;
}

bool TestHost::Sent(std::string_view command, std::string_view param) const {
    for (const HostCommand& sent : commands_)
        if (sent.command == command && sent.param == param) return true;
    return false;
}

void TestHost::Answer(const std::string& method, const std::string& argument) const {
    // receiverName is read at each call, so a test can redirect later answers by assigning it.
    engine_.SendMessage(receiverName, method, argument);
}
