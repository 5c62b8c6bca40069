/*
 * Carries out remote control requests on a running game: it steps frames, feeds in key and pointer
 * events, passes messages to objects and reports the scene, panels and objects as JSON. Frames run
 * here only in Advance, through RunFrame, and in Screenshot, each with a fixed step, so game time
 * does not depend on how fast the requests come in. Key and Touch just hand their event to the
 * platform's collector. Lookups by path try the UI panels first and the world objects second.
 */
#include "AutomationDriver.h"

#include <chrono>
#include <cmath>

#include "FrameStats.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTools.h"
#include "game/framework/BasePanel.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/missions/Autopilot.h"

namespace app {

namespace platform = engine::platform;

namespace {
constexpr double kFrame = 1.0 / 60.0;

/// The world object a path names: its first segment is an object's name or a
/// component class (the active holder first), deeper segments are children.
engine::GameObject* FindWorldObject(engine::Engine& engine, const std::string& path) {
    // Without a slash, find gives npos and substr(0, npos) is the whole path, so "Hero" is looked
    // up as it is, while "Hero/Gun" starts from "Hero".
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    engine::GameObject* found = engine.Find(first);
    if (!found) {
        // Reached only when no object has that name. The first pass sees active components only,
        // so an active holder wins over an inactive one that the second pass would also list.
        for (bool includeInactive : {false, true}) {
            for (engine::Component* c :
                 engine.FindObjectsOfType<engine::Component>(includeInactive))
                if (c->TypeName() == first) {
                    found = &c->gameObject();
                    break;
                }
            // The inner break leaves only the component loop; this one stops the pass over
            // inactive objects from replacing the match.
            if (found) break;
        }
    }
    // The child lookup's result is returned as it is: a missing child does not fall back to its
    // parent.
    if (found && slash != std::string::npos) return found->transform().Find(path.substr(slash + 1));
    return found;
}

nlohmann::json DescribeWorldObject(engine::GameObject& object) {
    const glm::vec3 at = object.transform().position();
    nlohmann::json answer = {{"found", true},
                             {"active", object.activeInHierarchy()},
                             {"name", object.name},
                             {"position", {at.x, at.y, at.z}},
                             {"yaw", object.transform().eulerAngles().y}};
    // "health" and "state" are present only when the object has the matching component, so a
    // reader must test for the key.
    if (auto* hero = object.GetComponent<PlayerScript>()) answer["health"] = hero->currentHealth;
    if (auto* animator = object.GetComponentInChildren<engine::Animator>(true))
        answer["state"] = animator->currentStateName();
    return answer;
}
}  // namespace

void AutomationDriver::RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    platform_.BeginFrame();
    engine_.RunFrame(kFrame);
    platform_.EndFrame();
    // Records the real time from BeginFrame to EndFrame, not the fixed step. The scene name is
    // read after the frame, so a frame that changes the active scene counts toward the new one.
    if (frameStats_)
        frameStats_->Add(engine_.activeSceneName(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                             .count());
}

void AutomationDriver::Deliver(const std::string& object, const std::string& method,
                               const std::string& arg) {
    engine_.SendMessage(object, method, arg);
}

void AutomationDriver::Advance(double seconds) {
    // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s (0.6 of a frame) gives 1,
    // and 0.005 s (0.3) gives none. A negative time runs nothing.
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames && !engine_.quitRequested(); ++i) RunFrame();
}

bool AutomationDriver::Tap(const std::string& path) {
    return engine::ui::tools::TapByPath(engine_, path).found;
}

bool AutomationDriver::Key(const std::string& name, bool down) {
    // The name must match KeyName exactly; an unknown one posts no event and returns false.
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
    // A phase that is not listed here ends up as Cancel.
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
    const std::string first = path.substr(0, path.find('/'));
    // A panel with the first segment's name hides a world object of the same name. When neither
    // exists, the UI description still supplies the answer.
    if (!UIManager::Instance().FindPanel(first))
        if (engine::GameObject* object = FindWorldObject(engine_, path))
            return DescribeWorldObject(*object);
    return engine::ui::tools::Describe(engine_, path);
}

bool AutomationDriver::ShowPanel(const std::string& panelClass) {
    return UIManager::Instance().ShowPanel(panelClass) != nullptr;
}

nlohmann::json AutomationDriver::Dump() {
    return engine::ui::tools::DumpTree(engine_);
}

std::optional<std::string> AutomationDriver::Screenshot(const std::string& file) {
    // The optional carries the error text, so nullopt means the picture was saved.
    if (headless_ || !renderer_) return std::string("no window in headless runs");
    // A fresh frame, read back before it is presented.
    platform_.BeginFrame();
    // Each screenshot moves the game on by one frame. It bypasses RunFrame, so that frame is
    // missing from the frame statistics.
    engine_.RunFrame(kFrame);
    const std::string error = renderer_->SaveScreenshot(file);
    platform_.EndFrame();
    // Tested only after EndFrame, so that a failed save still leaves BeginFrame and EndFrame
    // paired.
    if (!error.empty()) return error;
    return std::nullopt;
}

void AutomationDriver::Autoplay(bool on) {
    Autopilot::Switch(engine_, on);
}

}  // namespace app
