#pragma once
// StrikeWindow: the open time of one strike box (a fist or foot trigger). The
// strike clip's events open and close it, but a strike can also end without
// its closing event: a hit reaction or another move cuts the clip short, the
// striker dies or is switched off. A box left open would hit whatever it
// touches afterwards, and the next strike would report no new contact with a
// target it already overlaps; so the owner closes the window on those paths
// and calls Follow after each animation step, which closes a box whose
// animator has left the pass of the state that opened it. A plain member of
// the striker's script; the box itself stays the script's field.
#include <string>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class StrikeWindow {
public:
    /// Switches every collider of `box` on, and remembers where `animator` is.
    void Open(engine::GameObject* box, engine::Animator* animator);
    /// Switches every collider of `box` off (also when it was never opened).
    void Close(engine::GameObject* box);
    /// Closes `box` once `animator` has moved on from the strike that opened it
    /// (another state, or the same state started again); while the animator
    /// cross-fades, the outgoing strike still plays and the box stays as it is.
    void Follow(engine::GameObject* box, engine::Animator* animator);
    bool open() const { return open_; }

private:
    /// Notes the animator's state and time; false during a cross-fade.
    bool Mark(engine::Animator& animator);

    bool open_ = false;
    bool marked_ = false;  // state_ and time_ hold the strike's state
    std::string state_;
    float time_ = 0.0f;
};
