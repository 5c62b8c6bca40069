#include "AutomationDriver.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTools.h"
#include "game/framework/BasePanel.h"
#include "game/framework/UIManager.h"

namespace app {

namespace platform = engine::platform;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

void AutomationDriver::RunFrame() {
    platform_.BeginFrame();
    engine_.RunFrame(kFrame);
    platform_.EndFrame();
}

void AutomationDriver::Deliver(const std::string& object, const std::string& method,
                               const std::string& arg) {
    engine_.SendMessage(object, method, arg);
}

void AutomationDriver::Advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames && !engine_.quitRequested(); ++i) RunFrame();
}

bool AutomationDriver::Tap(const std::string& path) {
    return engine::ui::tools::TapByPath(engine_, path).found;
}

bool AutomationDriver::Key(const std::string& name, bool down) {
    for (size_t k = 0; k < platform::kKeyCount; ++k) {
        const auto key = static_cast<platform::Key>(k);
        if (platform::KeyName(key) == name) {
            platform_.collector().KeyChanged(key, down);
            return true;
        }
    }
    return false;
}

void AutomationDriver::Touch(int id, float x, float y, const std::string& phase) {
    const auto action = phase == "began"                            ? platform::PointerAction::Down
                        : phase == "moved" || phase == "stationary" ? platform::PointerAction::Move
                        : phase == "ended"                          ? platform::PointerAction::Up
                                           : platform::PointerAction::Cancel;
    platform_.collector().Pointer(id, action, {x, y});
}

nlohmann::json AutomationDriver::State() {
    nlohmann::json panels = nlohmann::json::array();
    for (const auto& [name, panel] : UIManager::Instance().panelDic)
        if (panel) panels.push_back(name);
    return {{"scene", engine_.activeSceneName()},
            {"timeScale", engine_.time().timeScale},
            {"panels", panels}};
}

nlohmann::json AutomationDriver::Find(const std::string& path) {
    return engine::ui::tools::Describe(engine_, path);
}

bool AutomationDriver::ShowPanel(const std::string& panelClass) {
    return UIManager::Instance().ShowPanel(panelClass) != nullptr;
}

nlohmann::json AutomationDriver::Dump() {
    return engine::ui::tools::DumpTree(engine_);
}

std::optional<std::string> AutomationDriver::Screenshot(const std::string& file) {
    if (headless_ || !renderer_) return std::string("no window in headless runs");
    // A fresh frame, read back before it is presented.
    platform_.BeginFrame();
    engine_.RunFrame(kFrame);
    const std::string error = renderer_->SaveScreenshot(file);
    platform_.EndFrame();
    if (!error.empty()) return error;
    return std::nullopt;
}

}  // namespace app
