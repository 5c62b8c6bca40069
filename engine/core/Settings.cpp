#include "Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Log.h"

namespace engine {

namespace fs = std::filesystem;

// ---- FileSettingsStorage ---------------------------------------------------

std::optional<std::string> FileSettingsStorage::Read() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileSettingsStorage::Write(const std::string& document) {
    std::error_code error;
    const fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    const fs::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << document;
        out.flush();
        if (!out) return false;
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

void FileSettingsStorage::SetAside() {
    std::error_code error;
    fs::path backup = path_ + ".corrupt";
    for (int n = 1; fs::exists(backup, error); ++n) backup = path_ + ".corrupt" + std::to_string(n);
    fs::rename(path_, backup, error);
    if (!error) Log::Warn("settings: unreadable file kept as " + backup.string());
}

std::string FileSettingsStorage::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/brawncity/settings.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brawncity/settings.json";
}

// ---- Settings --------------------------------------------------------------

Settings::Settings(std::unique_ptr<SettingsStorage> storage) : storage_(std::move(storage)) {
    Reload();
}

void Settings::Reload() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
    const std::optional<std::string> text = storage_->Read();
    if (!text) return;
    try {
        const nlohmann::json document = nlohmann::json::parse(*text);
        if (!document.is_object()) throw std::runtime_error("not a JSON object");
        const nlohmann::json ints = document.value("ints", nlohmann::json::object());
        const nlohmann::json floats = document.value("floats", nlohmann::json::object());
        const nlohmann::json strings = document.value("strings", nlohmann::json::object());
        for (const auto& [key, value] : ints.items()) ints_[key] = value.get<int>();
        for (const auto& [key, value] : floats.items()) floats_[key] = value.get<float>();
        for (const auto& [key, value] : strings.items()) strings_[key] = value.get<std::string>();
    } catch (const std::exception& failure) {
        Log::Error("settings: " + storage_->Describe() + " is unreadable (" + failure.what() +
                   "); starting from defaults");
        ints_.clear();
        floats_.clear();
        strings_.clear();
        storage_->SetAside();
    }
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    auto found = ints_.find(key);
    return found == ints_.end() ? defaultValue : found->second;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    auto found = floats_.find(key);
    return found == floats_.end() ? defaultValue : found->second;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = strings_.find(key);
    return found == strings_.end() ? std::string(defaultValue) : found->second;
}

void Settings::EraseEverywhere(std::string_view key) {
    if (auto i = ints_.find(key); i != ints_.end()) ints_.erase(i);
    if (auto f = floats_.find(key); f != floats_.end()) floats_.erase(f);
    if (auto s = strings_.find(key); s != strings_.end()) strings_.erase(s);
}

void Settings::SetInt(std::string_view key, int value) {
    EraseEverywhere(key);
    ints_.emplace(std::string(key), value);
}

void Settings::SetFloat(std::string_view key, float value) {
    EraseEverywhere(key);
    floats_.emplace(std::string(key), value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    EraseEverywhere(key);
    strings_.emplace(std::string(key), std::string(value));
}

bool Settings::HasKey(std::string_view key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void Settings::DeleteKey(std::string_view key) {
    EraseEverywhere(key);
}

void Settings::DeleteAll() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
}

bool Settings::Save() {
    nlohmann::json document = {{"version", 1},
                               {"ints", nlohmann::json::object()},
                               {"floats", nlohmann::json::object()},
                               {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : ints_) document["ints"][key] = value;
    for (const auto& [key, value] : floats_) document["floats"][key] = value;
    for (const auto& [key, value] : strings_) document["strings"][key] = value;
    const bool written =
        storage_->Write(document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!written) Log::Error("settings: could not write " + storage_->Describe());
    return written;
}

}  // namespace engine
