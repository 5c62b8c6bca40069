#pragma once
// What the automation host's control lines do to the running game.
#include "automation/AutomationProtocol.h"

namespace engine {
class Engine;
class Renderer;
namespace platform {
class Platform;
}
}  // namespace engine

namespace app {

class FrameStats;

class AutomationDriver final : public hosts::AutomationDriver {
public:
    /// `renderer` may be null (headless runs cannot take screenshots).
    AutomationDriver(engine::Engine& engine, engine::platform::Platform& platform,
                     engine::Renderer* renderer, bool headless)
        : engine_(engine), platform_(platform), renderer_(renderer), headless_(headless) {}

    void Deliver(const std::string& object, const std::string& method,
                 const std::string& arg) override;
    void Advance(double seconds) override;
    bool Tap(const std::string& path) override;
    bool Key(const std::string& key, bool down) override;
    void Touch(int id, float x, float y, const std::string& phase) override;
    nlohmann::json State() override;
    nlohmann::json Find(const std::string& path) override;
    bool ShowPanel(const std::string& panelClass) override;
    nlohmann::json Dump() override;
    std::optional<std::string> Screenshot(const std::string& file) override;
    void Autoplay(bool on) override;
    void Quit() override { quit_ = true; }

    bool quitRequested() const { return quit_; }
    /// With --frame-stats: every frame's real time goes to `stats` (may be null).
    void SetFrameStats(FrameStats* stats) { frameStats_ = stats; }

private:
    void RunFrame();

    engine::Engine& engine_;
    engine::platform::Platform& platform_;
    engine::Renderer* renderer_;
    bool headless_;
    bool quit_ = false;
    FrameStats* frameStats_ = nullptr;
};

}  // namespace app
