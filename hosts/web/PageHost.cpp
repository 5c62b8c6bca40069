/*
 * Passes each command and its parameter straight through, keeping no state.
 */
#include "PageHost.h"

#include "engine/platform/WebPage.h"

namespace hosts {

void PageHost::Send(const std::string& command, const std::string& param) {
    engine::platform::CallPage(command, param);
}

}  // namespace hosts
