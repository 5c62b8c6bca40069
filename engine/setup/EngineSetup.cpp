/*
 * Wires the engine's modules together in one pass: each step registers with the engine, and later
 * steps use what earlier ones made. The UI and the renderer are installed first and then joined by
 * the bridge, which needs both.
 */
#include "EngineSetup.h"

#include "UiRenderBridge.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/effects/DebugDraw.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PlatformInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Takes the setup by value, so its client and device can be moved on. The returned references do
// not own the modules.
InstalledEngine InstallEngine(Engine& engine, EngineSetup setup) {
    platform::Platform& window = *setup.platform;
    platform::InstallPlatform(engine, setup.platform, std::move(setup.http));
    InstallAudio(engine, setup.audio);
    tween::Install(engine);
    ui::UiSystem& ui = ui::Install(engine);
    ui::ConnectPlatformInput(engine, window, ui);

    InstallRenderer(engine, std::move(setup.device), setup.renderer);
    // Dereferenced unchecked, so InstallRenderer() has to have registered the service by this
    // point.
    Renderer& renderer = *engine.Service<Renderer>();
    // Sets the starting size by hand; the callback below handles later changes.
    renderer.SetFramebufferSize(window.screen().framebufferSize);
    // The callback holds a plain reference, so the renderer must outlive any resize event.
    window.SetResizeCallback([&renderer](const platform::ScreenInfo& screen) {
        renderer.SetFramebufferSize(screen.framebufferSize);
    });
    engine.Provide(std::make_shared<UiRenderBridge>(ui, renderer));

    PhysicsWorld::Install(engine, setup.physics);
    InstallAnimation(engine);
    InstallDebugDraw(engine);
    return {ui, renderer};
}

}  // namespace engine
