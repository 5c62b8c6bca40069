/*
 * Collects raw input between frames and folds it into one snapshot per frame. Pointer events are
 * queued and replayed in order by BuildFrame, since a touch's phase depends on their sequence.
 * Keys and mouse buttons need no queue: their held state and sticky edge flags change at once, and
 * BuildFrame copies them and clears the edges. The left mouse button feeds both paths, as a button
 * and as a touch.
 */
#include "InputCollector.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

}  // namespace

void InputCollector::Pointer(int id, PointerAction action, glm::vec2 position) {
    const bool ends = action == PointerAction::Up || action == PointerAction::Cancel;
    // Ups and cancels may fill the queue to 4096 + 64 = 4160 entries, while downs and moves stop
    // at 4096, so a flood of moves does not use up the room for endings.
    if (pendingPointers_.size() >= kMostPendingEvents + (ends ? kMostTouches : 0)) {
        ++droppedPointers_;
        return;
    }
    pendingPointers_.push_back({id, action, position});
}

void InputCollector::Change(PendingButton& button, bool down) {
    // A repeated report of the same state, such as key auto-repeat, must not raise a second edge.
    if (down == button.held) return;
    button.held = down;
    (down ? button.pressed : button.released) = true;
}

ButtonState InputCollector::TakeEdges(PendingButton& button) {
    ButtonState state{button.held, button.pressed, button.released};
    // Only the edges are cleared; held carries over until the opposite change arrives.
    button.pressed = button.released = false;
    return state;
}

void InputCollector::KeyChanged(Key key, bool down) {
    if (key == Key::Count) return;
    Change(pendingKeys_[static_cast<size_t>(key)], down);
}

void InputCollector::MouseMoved(glm::vec2 position) {
    mousePresent_ = true;
    // Kept even with no button down, because MouseButtonChanged has no position of its own and
    // starts the touch here.
    mousePosition_ = position;
    if (pendingMouse_[static_cast<size_t>(MouseButton::Left)].held)
        Pointer(kMouseTouchId, PointerAction::Move, position);
}

void InputCollector::MouseButtonChanged(MouseButton button, bool down) {
    if (button == MouseButton::Count) return;
    mousePresent_ = true;
    PendingButton& pending = pendingMouse_[static_cast<size_t>(button)];
    // Change would ignore a duplicate too, but returning here also keeps a second Down or Up out
    // of the touch queue.
    if (pending.held == down) return;
    Change(pending, down);
    if (button == MouseButton::Left)
        Pointer(kMouseTouchId, down ? PointerAction::Down : PointerAction::Up, mousePosition_);
}

void InputCollector::Scrolled(glm::vec2 steps) {
    mousePresent_ = true;
    pendingScroll_ += steps;
}

void InputCollector::FocusLost() {
    for (PendingButton& key : pendingKeys_) Change(key, false);
    // Change is called directly, not MouseButtonChanged, so the mouse touch ends below with a
    // Cancel rather than an Up. With held now false, later moves no longer reach that touch.
    for (PendingButton& button : pendingMouse_) Change(button, false);
    // Every touch held after the queued events gets a cancel.
    std::vector<int> held;
    // Starts from the last snapshot and replays the queue over it, so a touch whose Down is still
    // waiting is cancelled too, and one whose Up is waiting is not cancelled again.
    for (const Touch& touch : state_.touches)
        if (!IsOver(touch.phase)) held.push_back(touch.id);
    for (const PointerEvent& event : pendingPointers_) {
        auto found = std::find(held.begin(), held.end(), event.id);
        bool ends = event.action == PointerAction::Up || event.action == PointerAction::Cancel;
        if (event.action == PointerAction::Down && found == held.end()) held.push_back(event.id);
        if (ends && found != held.end()) held.erase(found);
    }
    // The zero position is a filler: BuildFrame keeps a cancelled touch where it was.
    for (int id : held) Pointer(id, PointerAction::Cancel, glm::vec2(0.0f));
}

const InputState& InputCollector::BuildFrame() {
    ++state_.frame;

    std::vector<Touch>& touches = state_.touches;
    // Touches that ended in the last snapshot have been seen once. They go before the positions
    // are saved, so that previous and edge share indices with touches; from here on all three only
    // grow together.
    std::erase_if(touches, [](const Touch& t) { return IsOver(t.phase); });

    std::vector<glm::vec2> previous;
    previous.reserve(touches.size());
    for (const Touch& t : touches) previous.push_back(t.position);
    std::vector<bool> edge(touches.size(), false);  // Began / Ended / Cancelled set this frame

    auto find = [&](int id) -> int {
        for (size_t i = 0; i < touches.size(); ++i)
            if (touches[i].id == id) return static_cast<int>(i);
        return -1;
    };

    std::vector<PointerEvent> deferred;
    // Example: Down, Up, Down, Up for one id in a single frame. Frame 1 shows Began and defers the
    // rest, frame 2 Ended, frame 3 Began again, frame 4 Ended. Other ids are not delayed.
    std::unordered_set<int> blocked;  // ids whose remaining events wait for the next frame
    for (const PointerEvent& event : pendingPointers_) {
        if (blocked.contains(event.id)) {
            deferred.push_back(event);
            continue;
        }
        int index = find(event.id);
        if (index >= 0 && IsOver(touches[index].phase)) {  // ended this frame; a new Down waits
            blocked.insert(event.id);
            deferred.push_back(event);
            continue;
        }
        switch (event.action) {
            case PointerAction::Down:
                // After a refused Down the id is not in the list, so its later moves and its Up
                // fall through without effect.
                if (index < 0 && touches.size() >= kMostTouches) {
                    ++droppedPointers_;
                } else if (index < 0) {
                    touches.push_back({event.id, TouchPhase::Began, event.position, glm::vec2(0.0f),
                                       event.position});
                    previous.push_back(event.position);
                    edge.push_back(true);
                } else {
                    touches[index].position = event.position;
                }
                break;
            case PointerAction::Move:
                if (index >= 0) touches[index].position = event.position;
                break;
            case PointerAction::Up:
            case PointerAction::Cancel:
                if (index < 0) break;
                // An edge on a touch that is not over can only be Began, as the ended ones were
                // caught above.
                if (edge[index]) {  // began this frame: end it next frame
                    blocked.insert(event.id);
                    deferred.push_back(event);
                    break;
                }
                touches[index].phase =
                    event.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
                if (event.action == PointerAction::Up) touches[index].position = event.position;
                edge[index] = true;
                break;
        }
    }
    // Deferred events go to the front of the next frame's queue, ahead of anything reported later,
    // which keeps each id's order.
    pendingPointers_ = std::move(deferred);
    if (droppedPointers_ > 0) {
        Log::Warn("input: dropped " + std::to_string(droppedPointers_) +
                  " touch events (more than " + std::to_string(kMostTouches) + " touches held or " +
                  std::to_string(kMostPendingEvents) + " waiting)");
        droppedPointers_ = 0;
    }

    for (size_t i = 0; i < touches.size(); ++i) {
        Touch& t = touches[i];
        // Compares only the final position with the last frame's: a touch that goes from 10 to 14
        // and back within one frame is Stationary. Edge phases are left alone, but an Ended touch
        // still gets the delta of its last movement.
        if (!edge[i])
            t.phase = t.position != previous[i] ? TouchPhase::Moved : TouchPhase::Stationary;
        t.delta = t.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.position - previous[i];
    }

    for (size_t k = 0; k < kKeyCount; ++k) state_.keys[k] = TakeEdges(pendingKeys_[k]);
    for (size_t b = 0; b < kMouseButtonCount; ++b)
        state_.mouseButtons[b] = TakeEdges(pendingMouse_[b]);
    state_.mousePresent = mousePresent_;
    state_.mousePosition = mousePosition_;
    state_.scroll = pendingScroll_;
    pendingScroll_ = glm::vec2(0.0f);
    // This is the collector's own state, overwritten by the next call; copy it to keep an older
    // frame.
    return state_;
}

}  // namespace engine::platform
