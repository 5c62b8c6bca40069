#pragma once
// Settings: persistent integer, float and string values by key. The values
// live in memory and go to storage as one JSON document on Save(). Storage is
// a file on the desktop and browser storage on the web (a back end supplies it).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where the settings document is kept.
class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    /// The stored document, or nothing when there is none yet.
    virtual std::optional<std::string> Read() = 0;
    /// Replaces the stored document as a whole; a failure leaves the old one intact.
    virtual bool Write(const std::string& document) = 0;
    /// Keeps an unreadable document out of the way (a backup next to it).
    virtual void SetAside() {}
    /// Where the document lives, for log lines.
    virtual std::string Describe() const = 0;
};

/// A JSON file. Writes go to a temporary file that is flushed and renamed over
/// the old one, so a crash never leaves a half-written file.
class FileSettingsStorage final : public SettingsStorage {
public:
    explicit FileSettingsStorage(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Read() override;
    bool Write(const std::string& document) override;
    void SetAside() override;
    std::string Describe() const override { return path_; }
    const std::string& path() const { return path_; }

    /// $XDG_DATA_HOME/brawncity/settings.json, or ~/.local/share/brawncity/settings.json.
    static std::string DefaultPath();

private:
    std::string path_;
};

/// Keeps the document in memory (tests, headless runs without a file).
class MemorySettingsStorage final : public SettingsStorage {
public:
    std::optional<std::string> Read() override { return document; }
    bool Write(const std::string& text) override {
        document = text;
        ++writes;
        return true;
    }
    std::string Describe() const override { return "memory"; }
    std::optional<std::string> document;
    int writes = 0;
};

class Settings {
public:
    /// Loads at once. A corrupt document is set aside, logged and replaced by defaults.
    explicit Settings(std::unique_ptr<SettingsStorage> storage);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Writes every value to storage; returns false (and logs) when storage refused.
    bool Save();

    /// Rereads storage (tests use it to check what a save left).
    void Reload();
    SettingsStorage& storage() { return *storage_; }

private:
    using Ints = std::map<std::string, int, std::less<>>;
    using Floats = std::map<std::string, float, std::less<>>;
    using Strings = std::map<std::string, std::string, std::less<>>;
    void EraseEverywhere(std::string_view key);

    std::unique_ptr<SettingsStorage> storage_;
    Ints ints_;
    Floats floats_;
    Strings strings_;
};

}  // namespace engine
