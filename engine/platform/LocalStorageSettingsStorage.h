#pragma once
// Web builds only: keeps the settings document in window.localStorage under
// the key "brawncity.settings", so progress survives a page reload. Writes are
// synchronous: on disk before the next frame. (Desktop builds do not compile
// this class; use CreatePersistentSettingsStorage in portable code.)
#include <optional>
#include <string>

#include "engine/core/Settings.h"

namespace engine::platform {

class LocalStorageSettingsStorage final : public SettingsStorage {
public:
    static constexpr const char* kKey = "brawncity.settings";
    /// Where SetAside moves an unreadable document.
    static constexpr const char* kSetAsideKey = "brawncity.settings.unreadable";

    /// The stored text, or nothing when absent or when the browser refuses
    /// storage (private mode, blocked site data).
    std::optional<std::string> Read() override;
    /// Replaces the stored text; false when the browser refuses (quota, blocked).
    bool Write(const std::string& document) override;
    void SetAside() override;
    std::string Describe() const override;
};

}  // namespace engine::platform
