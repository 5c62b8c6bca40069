#pragma once
// InputCollector: turns the raw events a back end reports while it pumps its
// event queue into one InputState snapshot per frame. Back-end free, so the
// phase rules below are the same on the desktop, the web and in tests.
//
// Phase rules for one touch id:
//   Down -> Began; later frames: Moved if the position changed, else Stationary;
//   Up -> Ended, Cancel -> Cancelled; the touch leaves the list the frame after.
// A touch shows at most one of Began / Ended / Cancelled per frame: an Up that
// arrives in the frame its touch began (a tap shorter than a frame) is kept for
// the next snapshot, as is every later event of that id, so the Began frame and
// the Ended frame are both seen. A Down for a touch already held counts as a move;
// Move / Up / Cancel for an id that is not held are ignored.
//
// The mouse: left button down / up drive touch kMouseTouchId; moving with the
// left button held moves it.
//
// Bounds (outside feeds such as a web page or the automation host can send
// anything): at most kMostTouches touches are held, and at most
// kMostPendingEvents events wait for a frame; a Down or Move beyond them is
// dropped and the drops are logged once per frame. Ups and cancels have room
// for every held touch on top.
#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "Input.h"

namespace engine::platform {

enum class PointerAction : uint8_t { Down, Move, Up, Cancel };

class InputCollector {
public:
    static constexpr size_t kMostTouches = 64;
    static constexpr size_t kMostPendingEvents = 4096;

    // ---- Back ends report, in arrival order (positions in framebuffer pixels) ----
    void Pointer(int id, PointerAction action, glm::vec2 position);
    void KeyChanged(Key key, bool down);
    void MouseMoved(glm::vec2 position);
    void MouseButtonChanged(MouseButton button, bool down);
    /// Wheel steps; +y = away from the user (scroll up), +x = right.
    void Scrolled(glm::vec2 steps);
    /// The window lost the focus: held keys and buttons are released, touches cancelled.
    void FocusLost();

    // ---- Once per frame (FramePhase::Input) ----
    /// Applies the events since the previous call and returns the new snapshot.
    const InputState& BuildFrame();
    /// The snapshot of the last BuildFrame.
    const InputState& current() const { return state_; }

private:
    struct PointerEvent {
        int id;
        PointerAction action;
        glm::vec2 position;
    };
    struct PendingButton {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    static void Change(PendingButton& button, bool down);
    static ButtonState TakeEdges(PendingButton& button);

    std::vector<PointerEvent> pendingPointers_;
    size_t droppedPointers_ = 0;  // since the last BuildFrame
    std::array<PendingButton, kKeyCount> pendingKeys_{};
    std::array<PendingButton, kMouseButtonCount> pendingMouse_{};
    glm::vec2 pendingScroll_{0.0f};
    glm::vec2 mousePosition_{0.0f};
    bool mousePresent_ = false;
    InputState state_;
};

}  // namespace engine::platform
