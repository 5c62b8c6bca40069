#pragma once
// Settings: persistent integer, float and string values by key. The values
// live in memory and go to storage as one JSON document on Save(). Storage is
// a file on the desktop and browser storage on the web (a back end supplies it).
//
// Loading never costs more than it must: a value of the wrong type (or out of
// range) is dropped and logged while every other key is kept, and the original
// document is kept beside the store; a document that is no settings document at
// all is set aside whole. A store that exists but cannot be read is never
// written over during the run.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "SettingsDocument.h"

namespace engine {

/// Where the settings document is kept.
class SettingsStorage {
public:
    /// Documents longer than this are not read (none the game writes comes close).
    static constexpr size_t kLargestDocument = size_t{16} << 20;

    enum class ReadStatus {
        Missing,  // nothing stored yet: a first run
        Found,    // `document` holds the stored text (cut soon after kLargestDocument bytes)
        Refused,  // something is there but cannot be read; `error` says why
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string document;
        std::string error;
    };

    virtual ~SettingsStorage() = default;
    virtual ReadResult Read() = 0;
    /// Replaces the stored document as a whole; a failure leaves the old one intact.
    virtual bool Write(const std::string& document) = 0;
    /// Moves an unreadable document out of the way (a backup next to it); false
    /// when it could not be kept (nothing is written over it then).
    virtual bool SetAside() = 0;
    /// Keeps `original` beside the store, for a document that loading had to clean.
    virtual bool KeepCopy(const std::string& original) = 0;
    /// Where the document lives, for log lines.
    virtual std::string Describe() const = 0;
};

/// A JSON file. Writes go to a temporary file that is synced and renamed over
/// the old one (and the folder synced), so a crash never leaves a half-written
/// file. Directories, pipes and other special files are refused, never opened
/// for writing, renamed or waited on.
class FileSettingsStorage final : public SettingsStorage {
public:
    explicit FileSettingsStorage(std::string path) : path_(std::move(path)) {}
    ReadResult Read() override;
    bool Write(const std::string& document) override;
    bool SetAside() override;
    /// Writes `original` to PATH.corrupt (PATH.corrupt1, … when taken).
    bool KeepCopy(const std::string& original) override;
    std::string Describe() const override { return path_; }
    const std::string& path() const { return path_; }

    /// $XDG_DATA_HOME/APP/settings.json, or ~/.local/share/APP/settings.json;
    /// `appName` is the folder name the app chose (one path component).
    static std::string DefaultPath(std::string_view appName);

private:
    std::string FreeBackupPath() const;
    std::string path_;
};

/// Keeps the document in memory (tests, headless runs without a file).
class MemorySettingsStorage final : public SettingsStorage {
public:
    ReadResult Read() override {
        if (!document) return {};
        return {ReadStatus::Found, *document, {}};
    }
    bool Write(const std::string& text) override {
        document = text;
        ++writes;
        return true;
    }
    bool SetAside() override {
        copy = std::move(document);
        document.reset();
        return true;
    }
    bool KeepCopy(const std::string& original) override {
        copy = original;
        return true;
    }
    std::string Describe() const override { return "memory"; }
    std::optional<std::string> document;
    std::optional<std::string> copy;  // what SetAside or KeepCopy kept
    int writes = 0;
};

class Settings {
public:
    /// Loads at once (see the top of this file for what happens to a damaged document).
    explicit Settings(std::unique_ptr<SettingsStorage> storage);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    /// A value that is not finite is refused (logged) and the key keeps its old value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Writes every value to storage; returns false (and logs) when storage refused
    /// or when the store could not be read at start (it is never written over then).
    bool Save();
    /// Saves when something changed since the last save (or load); true when
    /// nothing was pending. The engine calls it when a run ends cleanly.
    bool SavePending();
    /// True when values changed since the last successful save or load.
    bool pending() const { return pending_; }

    /// Rereads storage (tests use it to check what a save left).
    void Reload();
    SettingsStorage& storage() { return *storage_; }

private:
    void EraseEverywhere(std::string_view key);
    void Changed() { pending_ = true; }

    std::unique_ptr<SettingsStorage> storage_;
    SettingsValues values_;
    bool pending_ = false;
    bool storageRefused_ = false;  // the store was there but unreadable: do not write over it
};

}  // namespace engine
