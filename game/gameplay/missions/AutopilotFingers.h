#pragma once
// AutopilotFingers: the autopilot's fingers on the HUD. They touch the screen
// through the platform's input (the same feed a touch screen fills), so the
// movement stick and the buttons react exactly as they do to a player:
//  - one finger holds the "MoveBar" stick from the moment it is needed and drags
//    to the deflection asked for (its centre for none); another does the same on
//    the "ShootBar" stick, turning the camera to look where the hero goes;
//  - a press of an action button is a tap at its centre (down and up within a
//    frame; every HUD action fires on the down), refused while the button is
//    hidden, as a finger could not press it either;
//  - rise and sink are held by a finger each while asked for.
// Each button has a finger of its own (ids from kFirstFinger on, far from the
// mouse's 0 and the small ids of real fingers), so several act in one frame.
#include <glm/glm.hpp>

#include "engine/platform/InputCollector.h"
#include "game/gameplay/missions/AutopilotBrain.h"

class GamePanel;
class GameButton;

namespace engine::ui {
class Joystick;
}

class AutopilotFingers {
public:
    static constexpr int kFirstFinger = 900;
    /// A finger taps again only this many frames after its last tap (its up is seen first).
    static constexpr int kTapGapFrames = 3;

    /// The stick deflection (-1..1 per axis, +y forward) that walks the hero along the
    /// world ground direction `move` (length 0..1), for a camera rig whose ground axes are
    /// `rigRight` and `rigForward` (unit, x and z): the hero walks rig forward × v + rig
    /// right × h.
    static glm::vec2 StickValue(glm::vec2 move, glm::vec2 rigRight, glm::vec2 rigForward);

    /// A deflection `value` that a stick with `deadZone` does not swallow: a push that asks
    /// for anything at all goes at least kPastDeadZone past the dead zone, in its direction
    /// (a gentle push still turns the hero on the spot).
    static glm::vec2 PastDeadZone(glm::vec2 value, float deadZone);
    static constexpr float kPastDeadZone = 0.04f;

    /// The camera stick's sideways deflection that turns a rig looking along `rigForward`
    /// toward `heading` (ground directions, x and z): none within kLookSlack degrees, full
    /// from kLookFull degrees on; + turns right (the rig turns a few degrees a frame).
    static float LookValue(glm::vec2 heading, glm::vec2 rigForward);
    static constexpr float kLookSlack = 20.0f;
    static constexpr float kLookFull = 45.0f;

    /// One frame of touches for `command`: the movement stick deflected to `stickValue`, the
    /// camera stick (when there is one) sideways to `lookValue`.
    void Press(engine::platform::InputCollector& input, GamePanel& hud, engine::ui::Joystick& stick,
               glm::vec2 stickValue, engine::ui::Joystick* look, float lookValue,
               const AutopilotCommand& command);
    /// Lifts every finger that is down.
    void LiftAll(engine::platform::InputCollector& input);

private:
    enum FingerSlot {
        kStick,
        kLook,
        kPunch,
        kKick,
        kThrow,
        kFire,
        kJump,
        kFly,
        kRise,
        kSink,
        kSlots
    };
    struct Finger {
        bool down = false;
        glm::vec2 at{0.0f};
        long lastTap = -1000;
    };

    void Tap(engine::platform::InputCollector& input, FingerSlot slot, GameButton* button);
    void Hold(engine::platform::InputCollector& input, FingerSlot slot, GameButton* button,
              bool held);
    void Drag(engine::platform::InputCollector& input, FingerSlot slot, engine::ui::Joystick* stick,
              glm::vec2 value);
    void Lift(engine::platform::InputCollector& input, FingerSlot slot);

    Finger fingers_[kSlots];
    long frame_ = 0;
};
