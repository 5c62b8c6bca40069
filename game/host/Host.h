#pragma once
// Host: the application around the game (the page, the desktop shell, a test),
// seen from the game. It receives each command as a name and one string; it
// answers, from any thread, with Engine::SendMessage to the object named
// "ClientIdeMessage" (see ClientIdeMessage for the methods and formats).
#include <string>

class Host {
public:
    virtual ~Host() = default;
    /// One command. Returns nothing; answers come later as engine messages.
    virtual void Send(const std::string& command, const std::string& param) = 0;
};
