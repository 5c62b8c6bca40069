/*
 * Registers two Input-phase systems that poll the platform's key state and act on the developer
 * keys. The gallery key walks through the class list, with its position and the panel on display
 * kept between frames in state shared with the system's lambda. The engine and the platform are
 * captured by reference, so both must outlive the installed systems.
 */
#include "DeveloperKeys.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/effects/DebugDraw.h"
#include "engine/platform/Platform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/UIManager.h"

namespace app {

namespace platform = engine::platform;

const std::vector<std::string>& GalleryPanelClasses() {
    static const std::vector<std::string> classes = {
        "MainPanel",        "LevelPanel",   "UnlockPanel",   "WinPanel",      "LostPanel",
        "PausePanel",       "TipsPanel",    "MsgPanel",      "SettingPanel",  "ExitPanel",
        "LogoutPanel",      "SidebarPanel", "ShopPanel",     "SkinShopPanel", "UnlockSkinShopPanel",
        "GaragePanel",      "GunShopPanel", "GetCoinsPanel", "BrawnPanel",    "PackPanel",
        "ProbabilityPanel", "SignPanel",    "TurnPanel",     "DrawPanel",     "GirdPanel",
        "FDPanel",          "FDYPanel",     "GamePanel",     "StartPanel",    "LoadPanel"};
    return classes;
}

void InstallDeveloperKeys(engine::Engine& engine, platform::Platform& source,
                          std::function<void()> forceOperate, std::function<void()> sampleAds) {
    // Held through shared_ptr because the lambda outlives this call and, not being mutable, could
    // not change plain captured copies.
    auto galleryIndex = std::make_shared<size_t>(0);
    auto shown = std::make_shared<std::string>();
    engine.AddSystem(
        engine::FramePhase::Input, [&engine, &source, galleryIndex, shown, forceOperate] {
            const platform::InputState& input = source.input();
            if (input.KeyPressed(platform::Key::F2)) {
                const auto& classes = GalleryPanelClasses();
                // At most one round through the list, so a build where no panel can be shown does
                // not loop forever. The index keeps counting up and the modulo wraps it: with 30
                // classes, index 30 is the first again.
                for (size_t tries = 0; tries < classes.size(); ++tries) {
                    const std::string& name = classes[(*galleryIndex)++ % classes.size()];
                    if (!shown->empty()) UIManager::Instance().HidePanel(*shown);
                    if (UIManager::Instance().ShowPanel(name)) {
                        engine::Log::Info("panel gallery: " + name);
                        *shown = name;
                        break;
                    }
                    // Forgets the panel hidden above, so the next try does not hide it a second
                    // time.
                    shown->clear();
                }
            }
            if (input.KeyPressed(platform::Key::F3))
                if (auto* debug = engine.Service<engine::DebugDraw>()) debug->Toggle();
            // The callback is tested because calling an empty std::function throws.
            if (input.KeyPressed(platform::Key::F6) && forceOperate) forceOperate();
        });
    engine.AddSystem(engine::FramePhase::Input, [&source, sampleAds] {
        if (source.input().KeyPressed(platform::Key::F7) && sampleAds) sampleAds();
    });
}

}  // namespace app
