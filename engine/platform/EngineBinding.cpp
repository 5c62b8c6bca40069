/*
 * Connects a platform and an HTTP client to an engine, and passes the main loop's frames and stop
 * on to it.
 */
#include "EngineBinding.h"

#include "internal/Locale.h"

namespace engine::platform {

int InstallPlatform(Engine& engine, std::shared_ptr<Platform> platform,
                    std::shared_ptr<HttpClient> http) {
    engine.systemLocale = SystemLocale();
    engine.systemLanguage = LanguageFromLocale(engine.systemLocale);
    SavePendingSettingsWhenPageEnds(engine);
    // Taken before the moves below empty the shared pointers; the system holds plain pointers,
    // which do not keep the objects alive.
    Platform* polled = platform.get();
    HttpClient* downloads = http.get();
    engine.Provide<Platform>(std::move(platform));
    engine.Provide<HttpClient>(std::move(http));
    return engine.AddSystem(FramePhase::Input, system_order::kDevices, [polled, downloads] {
        polled->PollInput();
        downloads->DeliverCompleted();
    });
}

void EngineApp::Frame(double realDeltaSeconds) {
    engine_.RunFrame(realDeltaSeconds);
    // Checked after the frame, so a quit requested during it takes effect at once.
    if (engine_.quitRequested()) platform_.RequestQuit();
}

void EngineApp::Stopped() {
    engine_.settings().SavePending();
}

}  // namespace engine::platform
