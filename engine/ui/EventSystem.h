#pragma once
// EventSystem: the service that finds what is under a screen point, knows
// which input module is current and answers input queries through it.
// Reached as engine.Service<ui::EventSystem>() once ui::Install has run.
//
// Hit order (RaycastAll, topmost first): canvases of higher sort order first;
// within a canvas, what draws later is on top, so children lie above their
// parent and later siblings above earlier ones. Only graphics with
// raycastTarget count, on active objects, enabled, inside every mask above
// them, and not under an opacity group that blocks no raycasts; only canvases
// with a GraphicRaycaster take part.
#include <glm/glm.hpp>
#include <vector>

#include "EventData.h"
#include "InputSource.h"
#include "engine/core/Object.h"

namespace engine::ui {

class InputModule;
class UiSystem;

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// Every UI element under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    /// The same, for the position of `eventData`, into `results` (cleared first).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    /// Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;

    /// The module that turns input into events: the last one enabled, or nullptr.
    InputModule* currentInputModule() const;
    /// The current module's source (its override or the engine's input);
    /// the engine's input when there is no module.
    InputReader input() const;
    /// What InputSource's defaults answer from: UiSystem::input().
    const InputState& engineInput() const;
    /// The source used when no override is installed.
    const InputSource& defaultSource() const { return defaultSource_; }

    /// True when the pointer's last position was over an element.
    bool IsPointerOverGameObject(int pointerId = kMouseLeftPointerId) const;

    UiSystem& ui() const { return ui_; }

    // Used by InputModule.
    void AddModule(InputModule& module);
    void RemoveModule(InputModule& module);

private:
    UiSystem& ui_;
    InputSource defaultSource_;
    std::vector<Ref<InputModule>> modules_;  // enabled, oldest first
};

}  // namespace engine::ui
