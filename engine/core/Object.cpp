#include "Object.h"

namespace engine {

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;  // main thread only
    return next++;
}

// Slots of dead objects, reused newest first.
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>();  // lives as long as any object may
    return *free;
}

uint32_t AcquireSlot(Object* object) {
    auto& slots = handles::Slots();
    auto& free = FreeSlots();
    if (free.empty()) {
        slots.push_back({object, 1});
        return static_cast<uint32_t>(slots.size() - 1);
    }
    const uint32_t index = free.back();
    free.pop_back();
    slots[index].object = object;
    return index;
}
}  // namespace

std::vector<handles::Slot>& handles::Slots() {
    // Never destroyed: objects held by statics may die after it otherwise would.
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}

Object::Object() : instanceId_(NextInstanceId()), slot_(AcquireSlot(this)) {}
Object::Object(const Object&)
    : std::enable_shared_from_this<Object>(),
      instanceId_(NextInstanceId()),
      slot_(AcquireSlot(this)) {}

Object::~Object() {
    handles::Slot& slot = handles::Slots()[slot_];
    slot.object = nullptr;
    ++slot.generation;
    FreeSlots().push_back(slot_);
}

RefBase::~RefBase() = default;

void RefBase::Remap(const RemapTable& table) {
    const Object* current = GetObject();
    if (!current) return;
    auto found = table.find(current);
    if (found != table.end()) Point(found->second.get());
}

}  // namespace engine
