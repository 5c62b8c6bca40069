// The web page's touch messages (see WebTouchWorld.h for what an input is and
// what is checked).
#include <cstdint>
#include <string_view>

#include "WebTouchWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static touchfuzz::TouchWorld world;
    world.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
