#pragma once
// DesktopHost: a plausible phone host on the desktop. It answers the game's
// commands the way a real host would, with simulated advertisements:
//   rewarded videos    an overlay with a countdown; finishing answers callMsg,
//                      the close button answers callFail
//   native placements  a brief labelled placeholder with the placement code
//   alerts             a toast; vibration: a short camera shake; ADShowQuit: quits
//   channel record     from the configuration; shortcuts remembered in a file
//   privacy text       from a text file; custom pictures from files or the default
//   operate requests   now and then a lucky-bag game (ForceOperate starts one at once)
//   native ads         a sample native ad and icon ad on request (SendSampleNativeAds)
#include <functional>
#include <string>

#include "DesktopHostConfig.h"
#include "game/host/Host.h"

namespace engine {
class Engine;
}

namespace hosts {

/// What the desktop host shows; the app draws it with the UI toolkit.
class DesktopOverlay {
public:
    virtual ~DesktopOverlay() = default;
    /// Plays a simulated video for `seconds`; `done(true)` when it ran to the end,
    /// `done(false)` when the player closed it.
    virtual void ShowRewardedVideo(const std::string& tag, float seconds,
                                   std::function<void(bool)> done) = 0;
    virtual void ShowPlaceholder(const std::string& label) = 0;
    virtual void Toast(const std::string& text) = 0;
    virtual void Shake(float seconds) = 0;
    virtual void Quit() = 0;
};

class DesktopHost final : public Host {
public:
    static constexpr const char* kReceiver = "ClientIdeMessage";
    static constexpr const char* kLuckyBagRain = "Lucky bag rain";
    static constexpr const char* kRandomProps = "Random props";

    DesktopHost(engine::Engine& engine, DesktopHostConfig config, DesktopOverlay& overlay);

    void Send(const std::string& command, const std::string& param) override;
    /// Starts a lucky-bag game now (a developer key).
    void ForceOperate(const std::string& kind);
    /// Sends a sample native ad (after making its canvas) and a sample mini icon
    /// ad, both with the configured picture address (a developer key).
    void SendSampleNativeAds();

private:
    void Answer(const std::string& method, const std::string& arg);
    void AnswerCustomImage(const std::string& index);
    bool ShortcutInstalled() const;
    void RememberShortcut();

    engine::Engine& engine_;
    DesktopHostConfig config_;
    DesktopOverlay& overlay_;
    bool videoShowing_ = false;
};

}  // namespace hosts
