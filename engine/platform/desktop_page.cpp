// Desktop and headless builds: there is no page around the program.
#include "WebPage.h"
#include "engine/core/Log.h"

namespace engine::platform {

void ConnectPageMessages(Engine&) {}

void AnswerPageQueries(std::function<std::string(const std::string&)>) {}

void CallPage(const std::string& command, const std::string&) {
    Log::Warn("no web page to send \"" + command + "\" to");
}

}  // namespace engine::platform
