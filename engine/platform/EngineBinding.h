#pragma once
// Puts the platform layer into an engine run: polling, services, locale,
// persistent settings and the frame callback of the main loop.
//
// Typical main():
//   engine::Engine engine;
//   std::string error;
//   std::shared_ptr<Platform> platform = CreatePlatform(config, error);
//   engine::platform::InstallPlatform(engine, platform, HttpClient::Create());
//   engine.SetSettingsStorage(CreatePersistentSettingsStorage("mygame"));
//   EngineApp app(engine, *platform);
//   RunMainLoop(*platform, app);
#include <memory>
#include <string_view>

#include "Http.h"
#include "Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

namespace engine::platform {

/// Hooks `platform` and `http` into `engine`:
///  - a FramePhase::Input system: platform->PollInput(), then http->DeliverCompleted()
///    (download callbacks run on the main thread, at the start of the frame);
///  - services engine.Service<Platform>() and engine.Service<HttpClient>();
///  - engine.systemLocale = SystemLocale() and engine.systemLanguage from it;
///  - SavePendingSettingsWhenPageEnds(engine).
/// Returns the id of the Input system.
int InstallPlatform(Engine& engine, std::shared_ptr<Platform> platform,
                    std::shared_ptr<HttpClient> http);

/// The build's storage for the settings document of the app named `appName`
/// (one path component, e.g. "brawncity"): the JSON file at
/// FileSettingsStorage::DefaultPath(appName) on the desktop, window.localStorage
/// (key appName + ".settings") on the web.
std::unique_ptr<SettingsStorage> CreatePersistentSettingsStorage(std::string_view appName);

/// Web: writes settings changed without a save (the volumes) when the page is
/// hidden or unloaded; InstallPlatform calls it. Nothing on the desktop.
void SavePendingSettingsWhenPageEnds(Engine& engine);

/// The main loop's frame: engine.RunFrame(realDelta); asks the platform to
/// end the loop once engine.RequestQuit() was called. When the loop stops
/// (quit, window closed) it writes settings changed without a save.
class EngineApp final : public App {
public:
    EngineApp(Engine& engine, Platform& platform) : engine_(engine), platform_(platform) {}
    void Frame(double realDeltaSeconds) override;
    void Stopped() override;

private:
    Engine& engine_;
    Platform& platform_;
};

}  // namespace engine::platform
