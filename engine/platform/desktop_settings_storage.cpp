// Desktop back end of settings storage: the core's JSON file. Pending settings
// are written when the main loop stops (EngineApp::Stopped); there is no page.
#include "EngineBinding.h"

namespace engine::platform {

std::unique_ptr<SettingsStorage> CreatePersistentSettingsStorage(std::string_view appName) {
    return std::make_unique<FileSettingsStorage>(FileSettingsStorage::DefaultPath(appName));
}

void SavePendingSettingsWhenPageEnds(Engine&) {}

}  // namespace engine::platform
