/*
 * Turns a JSON file into a checked DesktopHostConfig. Load parses the document, copies the known
 * keys over the struct's defaults, resolves file names against the config file's folder and checks
 * the ranges last. A failure at one of these steps sets the error text and returns nothing, so a
 * half-filled configuration doesn't get out.
 */
#include "DesktopHostConfig.h"

#include <filesystem>
#include <fstream>

namespace hosts {

namespace fs = std::filesystem;

std::optional<DesktopHostConfig> DesktopHostConfig::Load(const std::string& path,
                                                         std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& failure) {
        error = path + ": " + failure.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = path + ": not a JSON object";
        return std::nullopt;
    }
    const fs::path folder = fs::path(path).parent_path();
    // With "hosts/desktop/config.json" as the path, "privacy.txt" becomes
    // "hosts/desktop/privacy.txt"; an absolute name stays as it is.
    auto beside = [&](const std::string& name) {
        return fs::path(name).is_absolute() ? name : (folder / name).string();
    };
    DesktopHostConfig config;
    try {
        config.channel = document.value("channel", nlohmann::json::object());
        // The lookup above accepts a JSON value of whatever type, so the type is checked here; the
        // throw joins the other failures in the handler below.
        if (!config.channel.is_object()) throw std::runtime_error("channel must be an object");
        // The member's own default is the fallback, so a missing key keeps it, while a value of
        // the wrong type throws.
        config.rewardedVideoSeconds =
            document.value("rewardedVideoSeconds", config.rewardedVideoSeconds);
        config.operateChance = document.value("operateChance", config.operateChance);
        const nlohmann::json images = document.value("customImages", nlohmann::json::object());
        for (const auto& [index, file] : images.items())
            config.customImages[index] = beside(file.get<std::string>());
        config.privacyTextFile = beside(document.value("privacyTextFile", config.privacyTextFile));
        config.samplePictureUrl = document.value("samplePictureUrl", config.samplePictureUrl);
        // An absent key must leave the name empty, since DesktopHost picks its default path only
        // then; passing an empty name through beside would yield the folder.
        if (document.contains("shortcutsFile"))
            config.shortcutsFile = beside(document["shortcutsFile"]);
    } catch (const std::exception& failure) {
        error = path + ": " + failure.what();
        return std::nullopt;
    }
    if (config.rewardedVideoSeconds < 0.0f || config.operateChance < 0.0f ||
        config.operateChance > 1.0f) {
        error = path + ": rewardedVideoSeconds must be >= 0 and operateChance within 0..1";
        return std::nullopt;
    }
    return config;
}

}  // namespace hosts
