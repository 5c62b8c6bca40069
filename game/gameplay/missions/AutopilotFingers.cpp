/*
 * Turns an autopilot command into pointer events on the HUD's sticks and buttons. The static
 * helpers are pure arithmetic that converts world directions into stick deflections; Press takes
 * finished deflections and does not call them itself. Press then drives each finger through Drag,
 * Tap or Hold, which keep that finger's state in its slot between frames. Taps are spaced by
 * counting calls to Press, so it should run once per frame. Fingers on sticks and held buttons
 * stay down between calls, so LiftAll is needed when the presses stop.
 */
#include "game/gameplay/missions/AutopilotFingers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/webinput/GameButton.h"

namespace {

using engine::platform::PointerAction;

bool Shown(const GameButton* button) {
    return button && button->gameObject().activeInHierarchy();
}

const engine::ui::RectTransform* RectOf(const engine::Component& component) {
    return component.gameObject().GetComponent<engine::ui::RectTransform>();
}

}  // namespace

// Projects the move onto the rig's axes: with the rig facing (1, 0), a move of (1, 0) becomes (0,
// 1), straight forward. Anything longer than 1 is scaled back without changing its direction.
glm::vec2 AutopilotFingers::StickValue(glm::vec2 move, glm::vec2 rigRight, glm::vec2 rigForward) {
    glm::vec2 value(glm::dot(move, rigRight), glm::dot(move, rigForward));
    const float length = glm::length(value);
    if (length > 1.0f) value /= length;
    return value;
}

glm::vec2 AutopilotFingers::PastDeadZone(glm::vec2 value, float deadZone) {
    const float length = glm::length(value);
    // With a dead zone of 0.1 the least push is 0.14, so (0.05, 0) becomes (0.14, 0). Near-zero
    // input stays as it is, which also avoids dividing by zero.
    const float least = std::abs(deadZone) + kPastDeadZone;
    if (length < 1e-4f || length >= least) return value;
    return value / length * std::min(least, 1.0f);
}

float AutopilotFingers::LookValue(glm::vec2 heading, glm::vec2 rigForward) {
    const float length = glm::length(heading);
    if (length < 1e-4f) return 0.0f;
    const glm::vec2 h = heading / length;
    // Degrees from the rig's forward to the heading, + clockwise seen from above (to the right).
    const float angle =
        glm::degrees(std::atan2(rigForward.y * h.x - rigForward.x * h.y, glm::dot(rigForward, h)));
    // The deflection does not ramp up from zero at the edge of the slack: 20 degrees gives 0, 30
    // gives about 0.67, and 45 or more gives 1.
    if (std::abs(angle) <= kLookSlack) return 0.0f;
    return std::clamp(angle / kLookFull, -1.0f, 1.0f);
}

void AutopilotFingers::Press(engine::platform::InputCollector& input, GamePanel& hud,
                             engine::ui::Joystick& stick, glm::vec2 stickValue,
                             engine::ui::Joystick* look, float lookValue,
                             const AutopilotCommand& command) {
    ++frame_;
    Drag(input, kStick, &stick, stickValue);
    Drag(input, kLook, look, {lookValue, 0.0f});
    if (command.punch) Tap(input, kPunch, hud.punchBtn.get());
    if (command.kick) Tap(input, kKick, hud.kickBtn.get());
    if (command.throwSpinners) Tap(input, kThrow, hud.topBtn.get());
    if (command.fire) Tap(input, kFire, hud.fireBtn.get());
    if (command.jump) Tap(input, kJump, hud.jumpBtn.get());
    if (command.fly) Tap(input, kFly, hud.flyBtn.get());
    // Called every frame, unlike the taps, because a false flag is what lifts the finger.
    Hold(input, kRise, hud.flyUpBtn.get(), command.rise);
    Hold(input, kSink, hud.flyDownBtn.get(), command.sink);
}

void AutopilotFingers::LiftAll(engine::platform::InputCollector& input) {
    for (int slot = 0; slot < kSlots; ++slot) Lift(input, static_cast<FingerSlot>(slot));
}

void AutopilotFingers::Tap(engine::platform::InputCollector& input, FingerSlot slot,
                           GameButton* button) {
    Finger& finger = fingers_[slot];
    const engine::ui::RectTransform* rect = button ? RectOf(*button) : nullptr;
    // A refused tap is dropped, not queued, and leaves lastTap alone. After a tap on frame 10 the
    // next one goes through on frame 13 at the earliest.
    if (!Shown(button) || !rect || frame_ - finger.lastTap < kTapGapFrames) return;
    const glm::vec2 at = engine::ui::RectangleCenterOnScreen(*rect);
    input.Pointer(kFirstFinger + slot, PointerAction::Down, at);
    input.Pointer(kFirstFinger + slot, PointerAction::Up, at);
    finger.lastTap = frame_;
}

void AutopilotFingers::Hold(engine::platform::InputCollector& input, FingerSlot slot,
                            GameButton* button, bool held) {
    Finger& finger = fingers_[slot];
    if (!held) {
        Lift(input, slot);
        return;
    }
    const engine::ui::RectTransform* rect = button ? RectOf(*button) : nullptr;
    // Down is sent once per hold; later frames must not repeat it.
    if (finger.down || !Shown(button) || !rect) return;
    finger.at = engine::ui::RectangleCenterOnScreen(*rect);
    input.Pointer(kFirstFinger + slot, PointerAction::Down, finger.at);
    finger.down = true;
}

void AutopilotFingers::Drag(engine::platform::InputCollector& input, FingerSlot slot,
                            engine::ui::Joystick* stick, glm::vec2 value) {
    Finger& finger = fingers_[slot];
    const engine::ui::RectTransform* base = !stick              ? nullptr
                                            : stick->background ? stick->background.get()
                                                                : RectOf(*stick);
    // A null stick leaves base null, so this test must come before stick is dereferenced.
    if (!base || !stick->gameObject().activeInHierarchy()) {
        Lift(input, slot);
        return;
    }
    const engine::Rect r = base->rect();
    if (!finger.down) {
        // Down on the middle of the stick (no deflection); the drag follows.
        finger.at = engine::ui::LocalPointToScreenPoint(*base, r.center());
        input.Pointer(kFirstFinger + slot, PointerAction::Down, finger.at);
        finger.down = true;
        return;
    }
    // Half the rect's size is full deflection: on a base 200 wide, a value of 1 lands 100 from the
    // centre.
    const glm::vec2 at =
        engine::ui::LocalPointToScreenPoint(*base, r.center() + value * r.size() * 0.5f);
    // Measured from the last position sent, so slow drifts add up until they are worth a Move.
    if (glm::length(at - finger.at) < 0.25f) return;
    finger.at = at;
    input.Pointer(kFirstFinger + slot, PointerAction::Move, at);
}

void AutopilotFingers::Lift(engine::platform::InputCollector& input, FingerSlot slot) {
    Finger& finger = fingers_[slot];
    // Makes repeated lifts harmless, and skips tap fingers, which never set down.
    if (!finger.down) return;
    input.Pointer(kFirstFinger + slot, PointerAction::Up, finger.at);
    finger.down = false;
}
