/*
 * Keeps typed settings in memory and moves them to and from a storage object as one document.
 * Reload, also run by the constructor, fills the values and decides whether saving is allowed. The
 * setters change memory and then call Changed, while Save writes the whole document. The two sides
 * meet in storageRefused_: once Reload sets it, Save fails without writing until another Reload
 * clears it.
 */
#include "Settings.h"

#include <cmath>

#include "Log.h"

namespace engine {

namespace {
constexpr size_t kMostDroppedLogged = 20;  // a damaged file must not flood the log
}

// The storage must not be null, because Reload reads from it at once.
Settings::Settings(std::unique_ptr<SettingsStorage> storage) : storage_(std::move(storage)) {
    Reload();
}

void Settings::Reload() {
    // Cleared before reading, so each early return below leaves an empty set and the getters give
    // their defaults. Changes not yet saved are lost.
    values_ = {};
    pending_ = false;
    storageRefused_ = false;
    const SettingsStorage::ReadResult stored = storage_->Read();
    switch (stored.status) {
        case SettingsStorage::ReadStatus::Missing:
            // Nothing stored yet is not an error: saving stays allowed and will create the
            // document.
            return;
        case SettingsStorage::ReadStatus::Refused:
            storageRefused_ = true;
            Log::Error("settings: " + storage_->Describe() + " " + stored.error +
                       "; starting from defaults and leaving it untouched (nothing will be saved)");
            return;
        case SettingsStorage::ReadStatus::Found:
            break;
    }
    // Checked before parsing, so an oversized document never reaches the parser.
    if (stored.document.size() > SettingsStorage::kLargestDocument) {
        Log::Error("settings: " + storage_->Describe() + " is unreadable (longer than " +
                   std::to_string(SettingsStorage::kLargestDocument) +
                   " bytes); starting from defaults");
        storageRefused_ = !storage_->SetAside();  // what cannot be kept is not written over
        return;
    }
    SettingsReadResult read = ReadSettingsDocument(stored.document);
    if (!read.readable) {
        Log::Error("settings: " + storage_->Describe() + " is unreadable (" + read.error +
                   "); starting from defaults");
        storageRefused_ = !storage_->SetAside();  // what cannot be kept is not written over
        return;
    }
    values_ = std::move(read.values);
    // From here the document was readable but some values were not. The good ones are already in
    // use; with 25 dropped, 20 are logged one by one and a last line reports 5 more.
    if (read.dropped.empty()) return;
    for (size_t i = 0; i < read.dropped.size() && i < kMostDroppedLogged; ++i)
        Log::Error("settings: " + storage_->Describe() + ": dropped " + read.dropped[i]);
    if (read.dropped.size() > kMostDroppedLogged)
        Log::Error("settings: " + storage_->Describe() + ": dropped " +
                   std::to_string(read.dropped.size() - kMostDroppedLogged) + " more values");
    // The cleaned values replace the file only once the original is safe beside it.
    if (storage_->KeepCopy(stored.document))
        Save();
    else
        storageRefused_ = true;  // what cannot be kept is not written over
}

// A key stored as another type counts as absent: the default comes back and nothing is converted.
// GetFloat and GetString work the same way.
int Settings::GetInt(std::string_view key, int defaultValue) const {
    auto found = values_.ints.find(key);
    return found == values_.ints.end() ? defaultValue : found->second;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values_.floats.find(key);
    return found == values_.floats.end() ? defaultValue : found->second;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values_.strings.find(key);
    return found == values_.strings.end() ? std::string(defaultValue) : found->second;
}

// Gives a key one type at a time: after SetInt on a key that held a string, GetString returns its
// default.
void Settings::EraseEverywhere(std::string_view key) {
    if (auto i = values_.ints.find(key); i != values_.ints.end()) values_.ints.erase(i);
    if (auto f = values_.floats.find(key); f != values_.floats.end()) values_.floats.erase(f);
    if (auto s = values_.strings.find(key); s != values_.strings.end()) values_.strings.erase(s);
}

void Settings::SetInt(std::string_view key, int value) {
    EraseEverywhere(key);
    values_.ints.emplace(std::string(key), value);
    Changed();
}

void Settings::SetFloat(std::string_view key, float value) {
    // Tested before erasing, so a refused NaN or infinity leaves the key's old value in place.
    if (!std::isfinite(value)) {
        Log::Error("settings: " + std::string(key) + " refused a value that is not finite");
        return;
    }
    EraseEverywhere(key);
    values_.floats.emplace(std::string(key), value);
    Changed();
}

void Settings::SetString(std::string_view key, std::string_view value) {
    EraseEverywhere(key);
    values_.strings.emplace(std::string(key), std::string(value));
    Changed();
}

bool Settings::HasKey(std::string_view key) const {
    return values_.ints.count(key) || values_.floats.count(key) || values_.strings.count(key);
}

// Calls Changed even when the key was not there.
void Settings::DeleteKey(std::string_view key) {
    EraseEverywhere(key);
    Changed();
}

void Settings::DeleteAll() {
    values_ = {};
    Changed();
}

bool Settings::Save() {
    if (storageRefused_) {
        Log::Error("settings: not saving over " + storage_->Describe() +
                   ", which could not be read at start");
        return false;
    }
    if (!storage_->Write(WriteSettingsDocument(values_))) {
        Log::Error("settings: could not write " + storage_->Describe());
        return false;
    }
    // Cleared only after a successful write, so a failed save stays pending and SavePending tries
    // it again.
    pending_ = false;
    return true;
}

bool Settings::SavePending() {
    // With nothing pending this returns true without touching the storage.
    return !pending_ || Save();
}

}  // namespace engine
