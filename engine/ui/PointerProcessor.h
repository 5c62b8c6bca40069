#pragma once
// PointerProcessor: turns presses, moves and releases of pointers into pointer
// events, as the well-known UI toolkits do:
//   press   - enter/exit to the hit element, PointerDown to it (or its nearest
//             handling ancestor); the receiver (or the nearest click handler)
//             becomes pointerPress; the nearest drag handler becomes
//             pointerDrag and gets InitializePotentialDrag.
//   move    - enter/exit as the pointer crosses elements; once it moved
//             pixelDragThreshold from the press, BeginDrag then Drag to
//             pointerDrag (a drag taken by another element than the pressed
//             one sends PointerUp to the pressed one and cancels its click).
//   release - PointerUp to pointerPress; PointerClick when released over the
//             same element that took the press and no drag took over; Drop
//             and EndDrag; a touch then exits and is forgotten.
// The input module drives one for the real input; the test tools drive their own.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "EventData.h"

namespace engine::ui {

class EventSystem;

class PointerProcessor {
public:
    explicit PointerProcessor(EventSystem& events) : events_(events) {}

    /// Pressed at `position`. A pointer already pressed only moves.
    void Press(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
    /// Moved to (or stayed at) `position`; also creates a hovering mouse pointer.
    void Move(int pointerId, glm::vec2 position);
    /// Released at `position`; `forget` (touches): exit everything and forget the
    /// pointer; otherwise (the mouse) it keeps hovering. Unknown or unpressed
    /// pointers are ignored.
    void Release(int pointerId, glm::vec2 position, bool forget);
    /// Wheel steps over the element under `position`.
    void Scroll(int pointerId, glm::vec2 position, glm::vec2 steps);
    /// Releases every pressed pointer where it is and exits every hovered element.
    void ReleaseAll();

    bool IsPressed(int pointerId) const;
    /// The pointer's event data, or nullptr when it is unknown.
    const PointerEventData* Find(int pointerId) const;
    std::vector<int> pointerIds() const;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        bool placed = false;  // has a position (the first one has no delta)
    };
    std::shared_ptr<Pointer> Get(int pointerId);
    RaycastResult RaycastAt(glm::vec2 position) const;
    void UpdatePosition(Pointer& pointer, glm::vec2 position);
    void EnterAndExit(PointerEventData& data, GameObject* newEnter);
    void ProcessDrag(Pointer& pointer);
    void DoRelease(Pointer& pointer, glm::vec2 position, bool forget);

    EventSystem& events_;
    std::map<int, std::shared_ptr<Pointer>> pointers_;
};

}  // namespace engine::ui
