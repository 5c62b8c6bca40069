#pragma once
// InstallEngine: the one place that installs the engine's modules, each of them
// once, in the order their services and frame systems build on each other:
//   platform (devices, downloads, locale) -> audio -> tweens -> UI and its
//   platform input -> renderer -> the UI drawn through the renderer's 2D layer
//   -> physics -> animation -> debug drawing.
// The order of systems inside a frame phase is in engine/core/SystemOrder.h.
// The app calls it once, before the game adds its content and components.
#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/physics/World.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;
namespace platform {
class HttpClient;
class Platform;
}  // namespace platform
namespace ui {
class UiSystem;
}  // namespace ui
class RenderDevice;

struct EngineSetup {
    std::shared_ptr<platform::Platform> platform;
    std::shared_ptr<platform::HttpClient> http;
    AudioSetup audio;
    std::unique_ptr<RenderDevice> device;  // CreateNullDevice() for headless runs
    RendererSettings renderer;
    physics::WorldSettings physics;
};

/// The modules the app talks to after installing.
struct InstalledEngine {
    ui::UiSystem& ui;
    Renderer& renderer;
};

InstalledEngine InstallEngine(Engine& engine, EngineSetup setup);

}  // namespace engine
