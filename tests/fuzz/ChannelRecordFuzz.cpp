// The channel record the host sends with callChannel. A record is read whole
// or not at all: a rejected one leaves the receiver's values as they were.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ReceiverWorld.h"
#include "game/host/ChannelMessage.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string record(reinterpret_cast<const char*>(data), size);
    ChannelMessage message;
    const bool accepted = ChannelMessage::Read(record, message).empty();

    ReceiverWorld& world = ReceiverWorld::Shared();
    const std::string mailBefore = world.receiver().mail;
    world.Deliver("callChannel", record);
    if (!accepted && !record.empty()) {
        Require(world.receiver().mail == mailBefore);
        Require(world.answers == 0);
    } else {
        Require(world.answers == 1);  // the waiting request got its record
        if (accepted) Require(world.receiver().mail == message.mail);
    }
    return 0;
}
