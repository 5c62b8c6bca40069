#pragma once
// AnimatorStateMachine: one animator's run-time state over a shared controller —
// parameter values, the playing state and its normalised time, a cross-fade in
// progress. Update advances it, starts transitions and reports state entries
// and clip events to a sink; it knows nothing of game objects.
//
// Order inside Update(dt): a pending entry (from Play or the default state) is
// reported; the playing state (and, during a cross-fade, the incoming one)
// advances by dt and its events fire; a finished cross-fade hands over to the
// incoming state; then, outside a cross-fade, the any-state transitions and
// the playing state's transitions are checked in order and the first allowed
// one starts (its destination is entered at once). Notifications are delivered
// after the machine is consistent, so a sink may call Play, SetTrigger etc.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimatorController.h"

namespace engine {

class AnimatorSink {
public:
    virtual ~AnimatorSink() = default;
    /// A state was entered: at a transition's start, on Play, and for the default state.
    virtual void OnStateEntered(int state, const std::string& stateName) = 0;
    /// A clip event's moment was passed (once per pass; once per loop when looping).
    virtual void OnAnimationEvent(const std::string& function, const std::string& argument) = 0;
};

class AnimatorStateMachine {
public:
    /// Starts in the controller's default state at normalised time 0, with
    /// every parameter at its default; the entry is reported by the first Update.
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    // Parameters. Setters return false (and change nothing) when the controller
    // has no parameter of that name and type; getters then return the type's zero.
    bool SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it starts, or ResetTrigger.
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    bool SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Starts `state` at once at `normalizedTime`, cancelling any cross-fade;
    /// the entry is reported by the next Update. False if there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);

    /// Advances by `deltaSeconds` of animator time (already scaled by the
    /// animator's speed; negative counts as 0).
    void Update(float deltaSeconds, AnimatorSink& sink);

    /// Where a state is in its playback.
    struct Playhead {
        int state = 0;
        /// Passes made: 0..1 in the first, 1..2 in the second... Keeps growing
        /// for a state that does not loop (its clip then holds its last frame).
        float normalizedTime = 0.0f;
        /// Not advanced since it was entered: events exactly at its time still fire.
        bool fresh = true;
    };

    /// The playing state (the outgoing one during a cross-fade).
    const Playhead& current() const { return current_; }
    const std::string& currentStateName() const;
    float normalizedTime() const { return current_.normalizedTime; }
    bool IsInTransition() const { return inTransition_; }
    /// The incoming state of a cross-fade; only meaningful while IsInTransition().
    const Playhead& next() const { return next_; }
    /// Cross-fade progress, 0 (all outgoing) .. 1 (all incoming); 0 outside one.
    float transitionWeight() const;

    /// Clip time in seconds shown for a playhead (wrapped when looping, held at the end otherwise).
    float ClipSeconds(const Playhead& playhead) const;

    const AnimatorController& controller() const { return *controller_; }

private:
    struct ParameterValue {
        bool flag = false;  // Bool and Trigger
        float number = 0.0f;
        int integer = 0;
    };
    struct Notification {
        int state = -1;                         // >= 0: an entry
        const AnimationEvent* event = nullptr;  // otherwise: an event
    };
    struct Interval {
        float from = 0.0f;
        float to = 0.0f;
        bool closed = true;  // `from` itself is included
    };

    int ParameterOf(std::string_view name, ParameterType type) const;
    Interval Advance(Playhead& playhead, float deltaSeconds);
    void QueueEvents(const Playhead& playhead, const Interval& interval);
    bool ConditionsHold(const StateTransition& transition) const;
    bool ExitTimeReached(const StateTransition& transition, const Interval& interval) const;
    void CheckTransitions(const Interval& interval);
    void StartTransition(const StateTransition& transition);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    Playhead current_;
    Playhead next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0.0f;  // seconds
    float transitionDuration_ = 0.0f;
    int pendingEntry_ = -1;
    std::vector<Notification> notifications_;
};

}  // namespace engine
