// Desktop back end of settings storage: the core's JSON file.
#include "EngineBinding.h"

namespace engine::platform {

std::unique_ptr<SettingsStorage> CreatePersistentSettingsStorage() {
    return std::make_unique<FileSettingsStorage>(FileSettingsStorage::DefaultPath());
}

}  // namespace engine::platform
