/*
 * Plays one animator over a shared, read-only controller. Update moves the playheads; each Advance
 * returns the stretch of normalised time just covered, which QueueEvents searches for clip events
 * and CheckTransitions tests against exit times. Parameter values sit in values_ under the
 * controller's own parameter indices, which is how conditions find them. State entries and events
 * gather in notifications_ in the order they arise and reach the sink only as the last step of
 * Update.
 */
#include "AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // Slot i of values_ belongs to parameter i of the controller, so one value is pushed per
    // parameter whatever its type. A trigger starts unset, because the flag takes a default only
    // for Bool.
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        ParameterValue value;
        value.flag = parameter.type == ParameterType::Bool && parameter.defaultBool;
        value.number = parameter.defaultFloat;
        value.integer = parameter.defaultInt;
        values_.push_back(value);
    }
    current_.state = controller_->defaultState();
    pendingEntry_ = current_.state;
}

int AnimatorStateMachine::ParameterOf(std::string_view name, ParameterType type) const {
    const int index = controller_->ParameterIndex(name);
    // A parameter of another type counts as unknown: SetBool on a trigger fails, although both are
    // stored in the flag.
    if (index < 0 || controller_->parameters()[index].type != type) return -1;
    return index;
}

bool AnimatorStateMachine::SetBool(std::string_view name, bool value) {
    const int index = ParameterOf(name, ParameterType::Bool);
    if (index < 0) return false;
    values_[index].flag = value;
    return true;
}

bool AnimatorStateMachine::GetBool(std::string_view name) const {
    const int index = ParameterOf(name, ParameterType::Bool);
    return index >= 0 && values_[index].flag;
}

bool AnimatorStateMachine::SetTrigger(std::string_view name) {
    const int index = ParameterOf(name, ParameterType::Trigger);
    if (index < 0) return false;
    values_[index].flag = true;
    return true;
}

bool AnimatorStateMachine::ResetTrigger(std::string_view name) {
    const int index = ParameterOf(name, ParameterType::Trigger);
    if (index < 0) return false;
    values_[index].flag = false;
    return true;
}

bool AnimatorStateMachine::GetTrigger(std::string_view name) const {
    const int index = ParameterOf(name, ParameterType::Trigger);
    return index >= 0 && values_[index].flag;
}

bool AnimatorStateMachine::SetFloat(std::string_view name, float value) {
    const int index = ParameterOf(name, ParameterType::Float);
    if (index < 0) return false;
    values_[index].number = value;
    return true;
}

float AnimatorStateMachine::GetFloat(std::string_view name) const {
    const int index = ParameterOf(name, ParameterType::Float);
    return index >= 0 ? values_[index].number : 0.0f;
}

bool AnimatorStateMachine::SetInteger(std::string_view name, int value) {
    const int index = ParameterOf(name, ParameterType::Int);
    if (index < 0) return false;
    values_[index].integer = value;
    return true;
}

int AnimatorStateMachine::GetInteger(std::string_view name) const {
    const int index = ParameterOf(name, ParameterType::Int);
    return index >= 0 ? values_[index].integer : 0;
}

bool AnimatorStateMachine::Play(std::string_view state, float normalizedTime) {
    const int index = controller_->StateIndex(state);
    if (index < 0) return false;
    // A negative start time becomes 0. The playhead is fresh again, so an event exactly at the
    // start time fires, also when the state was already playing.
    current_ = Playhead{index, std::max(normalizedTime, 0.0f), true};
    inTransition_ = false;
    transitionElapsed_ = 0.0f;
    // Holds one entry only: after two Play calls between updates, just the second state is
    // reported.
    pendingEntry_ = index;
    return true;
}

const std::string& AnimatorStateMachine::currentStateName() const {
    return controller_->states()[current_.state].name;
}

float AnimatorStateMachine::transitionWeight() const {
    // The duration test also keeps the division below from dividing by zero.
    if (!inTransition_ || transitionDuration_ <= 0.0f) return 0.0f;
    return std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
}

float AnimatorStateMachine::ClipSeconds(const Playhead& playhead) const {
    const AnimatorStateDescription& state = controller_->states()[playhead.state];
    // A looping state at 2.25 is a quarter through its third pass; with a length of 2 s that gives
    // 0.5 s. At exactly 1 a looping state shows the start of the clip, a non-looping one its end.
    const float passes = state.loop ? playhead.normalizedTime - std::floor(playhead.normalizedTime)
                                    : std::min(playhead.normalizedTime, 1.0f);
    return passes * state.length();
}

AnimatorStateMachine::Interval AnimatorStateMachine::Advance(Playhead& playhead,
                                                             float deltaSeconds) {
    const AnimatorStateDescription& state = controller_->states()[playhead.state];
    Interval interval;
    interval.from = playhead.normalizedTime;
    // Speed 2 on a state 4 s long moves 0.25 passes in 0.5 s. The length is a divisor, so it must
    // not be zero.
    interval.to = playhead.normalizedTime + deltaSeconds * state.speed / state.length();
    // Read before the flag is cleared below. Only the first interval after an entry includes its
    // start; later ones leave it out because the previous interval already ended on it, so an
    // event on the boundary fires once.
    interval.closed = playhead.fresh;
    playhead.normalizedTime = interval.to;
    playhead.fresh = false;
    QueueEvents(playhead, interval);
    return interval;
}

namespace {

bool Inside(float x, float from, float to, bool closed) {
    return (closed ? x >= from : x > from) && x <= to;
}

}  // namespace

void AnimatorStateMachine::QueueEvents(const Playhead& playhead, const Interval& interval) {
    const AnimatorStateDescription& state = controller_->states()[playhead.state];
    if (!state.clip || state.clip->events().empty()) return;
    const std::vector<AnimationEvent>& events = state.clip->events();
    // Pass k shows clip moment e at normalised time k + e; a non-looping state has one pass.
    const long firstPass = std::max(0L, static_cast<long>(std::floor(interval.from)) - 1);
    // The search begins one pass before the one holding `from`, since an event at normalised time
    // 1 belongs to pass k but falls at k + 1. Going from 1.8 to 2.1 in a loop searches passes 0 to
    // 2: an event at 0.9 is found at 1.9, one at 0.05 at 2.05. Without looping, a playhead at 2 or
    // beyond gives a first pass above 0 and the loop does not run.
    const long lastPass = state.loop ? static_cast<long>(std::floor(interval.to)) : 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        // Notifications keep pointers into the clip's event list, so the clip has to stay alive
        // until Update has delivered them.
        for (const AnimationEvent& event : events) {
            const float at = static_cast<float>(pass) + event.normalizedTime;
            if (Inside(at, interval.from, interval.to, interval.closed))
                notifications_.push_back(Notification{-1, &event});
        }
    }
}

// All conditions must hold; a transition without conditions is therefore always allowed here.
// Triggers are only read: StartTransition clears them once the transition is really taken.
bool AnimatorStateMachine::ConditionsHold(const StateTransition& transition) const {
    for (const TransitionCondition& condition : transition.conditions) {
        const ParameterValue& value = values_[condition.parameter];
        const ParameterType type = controller_->parameters()[condition.parameter].type;
        // Thresholds are floats, so an Int parameter is converted for the numeric comparisons.
        const float number =
            type == ParameterType::Int ? static_cast<float>(value.integer) : value.number;
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::IsTrue:
                holds = value.flag;
                break;
            case ConditionMode::IsFalse:
                holds = !value.flag;
                break;
            case ConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case ConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool AnimatorStateMachine::ExitTimeReached(const StateTransition& transition,
                                           const Interval& interval) const {
    // Without an exit time, only the conditions decide.
    if (!transition.hasExitTime) return true;
    const float exit = transition.exitTime;
    // An exit time of 1 or more is a single moment counted from normalised time 0: 2.5 is met only
    // by the update that crosses 2.5. If the conditions fail in that update, the chance is gone
    // until the state is entered again.
    if (exit >= 1.0f) return Inside(exit, interval.from, interval.to, interval.closed);
    // Below 1 the exit point comes round on every pass: at k + exit for k = 0, 1, 2...
    const float lowest = std::max(0.0f, std::floor(interval.from - exit));
    // Going from 1.8 to 2.0 with exit 0.9 starts at pass 0: 0.9 lies outside, then 1.9 lies
    // inside, so the exit is reached.
    for (float pass = lowest; pass + exit <= interval.to; pass += 1.0f)
        if (Inside(pass + exit, interval.from, interval.to, interval.closed)) return true;
    return false;
}

void AnimatorStateMachine::StartTransition(const StateTransition& transition) {
    // Only triggers this transition tests are used up; others stay set for later updates.
    for (const TransitionCondition& condition : transition.conditions)
        if (controller_->parameters()[condition.parameter].type == ParameterType::Trigger)
            values_[condition.parameter].flag = false;

    const Playhead incoming{transition.destination, transition.offset, true};
    notifications_.push_back(Notification{transition.destination, nullptr});
    // A zero duration is a cut: the destination becomes the playing state at once and
    // inTransition_ stays false.
    if (transition.duration <= 0.0f) {
        current_ = incoming;
        return;
    }
    // The old state stays in current_ and keeps advancing until Update hands over. The incoming
    // one first advances in the next Update, so the fade begins at weight 0.
    next_ = incoming;
    inTransition_ = true;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = transition.duration;
}

void AnimatorStateMachine::CheckTransitions(const Interval& interval) {
    // Any-state transitions take precedence over the state's own, and their exit time is not
    // consulted.
    for (const StateTransition& transition : controller_->anyStateTransitions()) {
        if (transition.destination == current_.state && !transition.canTransitionToSelf) continue;
        if (ConditionsHold(transition)) {
            StartTransition(transition);
            // Stop after one start: a cut has already changed current_, and a second start would
            // overwrite the first.
            return;
        }
    }
    for (const StateTransition& transition : controller_->states()[current_.state].transitions) {
        if (ExitTimeReached(transition, interval) && ConditionsHold(transition)) {
            StartTransition(transition);
            return;
        }
    }
}

void AnimatorStateMachine::Update(float deltaSeconds, AnimatorSink& sink) {
    const float delta = std::max(deltaSeconds, 0.0f);
    // Queued before Advance, so the sink hears of the entry before that state's first events.
    if (pendingEntry_ >= 0) {
        notifications_.push_back(Notification{pendingEntry_, nullptr});
        pendingEntry_ = -1;
    }

    Interval interval = Advance(current_, delta);
    if (inTransition_) {
        // The incoming state's interval replaces the outgoing one's: if the fade ends below, exit
        // times are tested for the state that has just become current_.
        interval = Advance(next_, delta);
        transitionElapsed_ += delta;
        if (transitionElapsed_ >= transitionDuration_) {
            // The copy keeps the time reached and the cleared fresh flag, so events already fired
            // during the fade do not repeat.
            current_ = next_;
            inTransition_ = false;
            transitionElapsed_ = 0.0f;
        }
    }
    // A running fade holds back every new transition, but one may start in the same update that
    // ends a fade.
    if (!inTransition_) CheckTransitions(interval);

    // Deliver from locals only: a sink may replace or destroy this machine.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    std::vector<Notification> pending;
    // Emptying the member first means that calls the sink makes on this machine queue into a new
    // list, not the one being walked.
    pending.swap(notifications_);
    for (const Notification& notification : pending) {
        if (notification.event)
            sink.OnAnimationEvent(notification.event->function, notification.event->argument);
        else
            sink.OnStateEntered(notification.state, controller->states()[notification.state].name);
    }
}

}  // namespace engine
