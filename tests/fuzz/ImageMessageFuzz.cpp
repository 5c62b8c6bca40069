// The custom picture message, "INDEX_Zorl_BASE64". Half the inputs are taken
// as the message text; the other half as picture bytes wrapped in a valid
// message, so the image decoders see binary data and not only Base64 noise.
#include <cstdint>
#include <string>

#include "ReceiverWorld.h"
#include "game/host/Base64.h"

namespace {
std::string EncodeBase64(const uint8_t* data, size_t size) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        uint32_t group = uint32_t{data[i]} << 16;
        if (i + 1 < size) group |= uint32_t{data[i + 1]} << 8;
        if (i + 2 < size) group |= data[i + 2];
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(i + 1 < size ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back(i + 2 < size ? kAlphabet[group & 63] : '=');
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string message;
    if (data[0] & 1)
        message = std::to_string(data[0] >> 1 & 3) + "_Zorl_" + EncodeBase64(data + 1, size - 1);
    else
        message.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    DecodeBase64(message);
    ReceiverWorld& world = ReceiverWorld::Shared();
    world.Deliver("callImgArr", message);
    return 0;
}
