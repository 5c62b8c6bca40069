// Every receiver method with any argument: the first byte picks the method
// (or a name the receiver does not know), the rest is the argument. Two
// messages per input, so one answer can meet the state another one left.
#include <cstdint>
#include <string>

#include "ReceiverWorld.h"

namespace {
const char* const kMethods[] = {
    "callMsg",        "callFail",          "callChannel",         "callImgArr",
    "callBool",       "callYSVal",         "callRpkAdInfo",       "callAcceptOperate",
    "callSHowPP",     "OpenPrivacyPolicy", "SetAutoVideoAd",      "abMask",
    "callNaviteData", "hideNavite",        "callIconNaviteData",  "hideIconNavite",
    "IconSetActive",  "ADDetailsShow",     "AdjustCanvasScalers", "AgentVivoAd",
    "noSuchMethod",
};
constexpr size_t kMethodCount = sizeof kMethods / sizeof kMethods[0];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    // The argument of the first message ends at the first NUL; the second gets the remainder.
    const size_t split = rest.find('\0');
    const std::string first = rest.substr(0, split);
    const std::string second = split == std::string::npos ? "" : rest.substr(split + 1);
    ReceiverWorld& world = ReceiverWorld::Shared();
    world.Deliver(kMethods[data[0] % kMethodCount], first);
    world.Deliver(kMethods[data[1] % kMethodCount], second);
    world.engine().RunFrame(1.0 / 60.0);
    return 0;
}
