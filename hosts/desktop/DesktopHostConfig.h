#pragma once
// The desktop host's configuration: the channel record it reports and how it
// simulates the services of a phone host. Read from hosts/desktop/config.json.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace hosts {

struct DesktopHostConfig {
    /// Sent as is to the receiver's callChannel (the keys of the channel record).
    nlohmann::json channel = nlohmann::json::object();
    /// Length of a simulated rewarded video, real seconds.
    float rewardedVideoSeconds = 3.0f;
    /// Chance 0..1 that a level or menu start ("onReqOperate") starts a lucky-bag game.
    float operateChance = 0.3f;
    /// Picture files answering "CustomizeImg" by its index ("1", "2", "3"); absent: the default
    /// picture.
    std::map<std::string, std::string> customImages;
    /// Text answering "YinSiZhengCeVal".
    std::string privacyTextFile = "privacy.txt";
    /// Where installed shortcuts are remembered; empty: next to the settings file.
    std::string shortcutsFile;
    /// Picture address of the sample native and icon ads (a developer key); serve it
    /// locally, e.g. python3 -m http.server --bind 127.0.0.1 8765 -d content/images.
    std::string samplePictureUrl = "http://127.0.0.1:8765/MenuBackground.png";

    /// Reads the file; relative file names inside are taken relative to its folder.
    /// Returns nothing and sets `error` when the file is missing or malformed.
    static std::optional<DesktopHostConfig> Load(const std::string& path, std::string& error);
};

}  // namespace hosts
