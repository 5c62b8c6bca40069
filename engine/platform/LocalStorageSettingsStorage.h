#pragma once
// Web builds only: keeps the settings document in window.localStorage under
// the key APP + ".settings", so progress survives a page reload. Writes are
// synchronous: on disk before the next frame. (Desktop builds do not compile
// this class; use CreatePersistentSettingsStorage in portable code.)
#include <string>

#include "engine/core/Settings.h"

namespace engine::platform {

class LocalStorageSettingsStorage final : public SettingsStorage {
public:
    /// `appName` is the app's prefix for its keys, e.g. "brawncity".
    explicit LocalStorageSettingsStorage(std::string_view appName)
        : key_(std::string(appName) + ".settings"), setAsideKey_(key_ + ".unreadable") {}

    /// Missing when absent; Refused when the browser refuses storage (private
    /// mode, blocked site data): nothing is written over it then.
    ReadResult Read() override;
    /// Replaces the stored text; false when the browser refuses (quota, blocked).
    bool Write(const std::string& document) override;
    /// Moves the text to APP.settings.unreadable.
    bool SetAside() override;
    /// Stores `original` under APP.settings.unreadable.
    bool KeepCopy(const std::string& original) override;
    std::string Describe() const override;
    const std::string& key() const { return key_; }

private:
    std::string key_;
    std::string setAsideKey_;
};

}  // namespace engine::platform
