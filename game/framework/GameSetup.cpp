/*
 * Wires the game into a fresh engine and starts it. Component classes, the host, templates and
 * scenes are only registered at first, and the final scene load sets them to work, so that load
 * has to stay last.
 */
#include "GameSetup.h"

#include "engine/core/Engine.h"
#include "game/framework/GameScenes.h"
#include "game/host/ClientIdeSystem.h"
#include "game/host/Host.h"
#include "game/host/NativeAdViews.h"
#include "game/host/ZoOperateFunction.h"
#include "game/ui/menus/MenuComponents.h"
#include "game/ui/rewards/RewardSetup.h"

namespace {
// The receiver's two children. The privacy-text view is its layout; the
// operate-event object carries the three default pictures: start screen,
// loading screen, main menu background.
void RegisterReceiverTemplates(engine::Engine& engine) {
    // Gives the layout a second name, so both template names lead to the same view.
    engine.resources().RegisterTemplate("Prefabs/DPrivacyPolicy", [](engine::Engine& e) {
        return e.resources().LoadTemplate("UI/DPrivacyPolicy");
    });
    engine.resources().RegisterTemplate("Prefabs/ZoOperate", [](engine::Engine& e) {
        engine::GameObject* root = e.CreateTemplate("ZoOperate");
        auto* operate = root->AddComponent<ZoOperateFunction>();
        operate->customizeImgNames = {"images/StartBackground.png", "images/Skyline.png",
                                      "images/MenuBackground.png"};
        UseLuckyBagHolders(e, *operate);
        return root;
    });
}
}  // namespace

void InstallGame(engine::Engine& engine, std::shared_ptr<Host> host) {
    RegisterFrameworkComponents();
    RegisterMenuComponents();
    UseContentPictures(engine);
    // The pointer is handed over here, so `host` must not be used below.
    ClientIdeSystem::InstallHost(engine, std::move(host));
    RegisterReceiverTemplates(engine);
    RegisterNativeAdViews(engine);
    RegisterGameScenes(engine);
    // Index 0 is the first scene added by the line above, and its layout needs the component
    // classes registered earlier.
    engine.LoadScene(0);
}
