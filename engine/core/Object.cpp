#include "Object.h"

namespace engine {

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;  // main thread only
    return next++;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()) {}
Object::Object(const Object&)
    : std::enable_shared_from_this<Object>(), instanceId_(NextInstanceId()) {}

Object* RefBase::GetObject() const {
    return target_.lock().get();
}

void RefBase::Remap(const RemapTable& table) {
    auto current = target_.lock();
    if (!current) return;
    auto found = table.find(current.get());
    if (found != table.end()) target_ = found->second;
}

}  // namespace engine
