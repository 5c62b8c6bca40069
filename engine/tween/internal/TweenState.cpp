#include "engine/tween/internal/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::tween::detail {

namespace {
// Frame times are floats; this absorbs their drift so that six frames of 1/60 s
// end a 0.1 s tween on the sixth frame, not the seventh.
constexpr double kEpsilon = 1e-6;  // seconds

int LoopCount(const TweenState& state) {
    if (state.loops < 0) return (state.nested || state.duration <= kEpsilon) ? 1 : -1;
    return std::max(1, state.loops);
}

bool Unchanged(const TweenState& state, unsigned move) {
    return !state.killed && state.moves == move;
}

// Calls a copy: the callback may replace itself on its tween.
void Call(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;
    copy();
}

struct Place {
    int loop;
    double t;  // seconds into the loop
    bool end;  // the end of the last loop
};

Place Locate(const TweenState& state, double position) {
    const int count = LoopCount(state);
    const double d = state.duration;
    if (d <= kEpsilon) return {count - 1, d, true};
    if (count > 0 && position >= d * count - kEpsilon) return {count - 1, d, true};
    const int loop = static_cast<int>(std::floor((position + kEpsilon) / d));
    return {loop, std::clamp(position - loop * d, 0.0, d), false};
}

bool MoveTo(TweenState& state, double position, bool silent);

// On-complete, once per completion, then the auto-kill of top-level tweens.
void Finish(TweenState& state) {
    state.completionCalled = true;
    Call(state.onComplete);
    if (!state.killed && state.complete && !state.nested && state.autoKill) MarkKilled(state);
}

// A tween inside a sequence, at `local` seconds from its place in the timeline.
void MoveNested(TweenState& nested, double local, bool silent) {
    local = std::clamp(local, 0.0, SpanInSequence(nested));
    if (local + kEpsilon < nested.delay && !nested.started) return;  // still waiting
    nested.delayElapsed = std::min(local, nested.delay);
    MoveTo(nested, std::max(0.0, local - nested.delay), silent);
}

// Moves the sequence's timeline from where it was rendered to `to` (eased
// seconds), rendering the tweens met on the way in time order (reverse order
// when going back) and calling the callbacks passed.
bool MoveTimeline(TweenState& sequence, double to, bool silent, unsigned move) {
    const double from = sequence.timeline;
    auto& items = sequence.items;  // fixed once the sequence has started
    if (to >= from) {
        const bool fresh = sequence.freshPass;
        sequence.freshPass = false;
        for (size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            if (!item.tween) {
                const bool passed =
                    (item.start > from && item.start <= to) || (fresh && item.start == from);
                if (!silent && passed) {
                    Call(item.callback);
                    if (!Unchanged(sequence, move)) return false;
                }
                continue;
            }
            const auto nested = item.tween;
            if (nested->killed || item.start > to || item.start + SpanInSequence(*nested) < from)
                continue;
            MoveNested(*nested, to - item.start, silent);
            if (!Unchanged(sequence, move)) return false;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (!item.tween) {
                if (!silent && item.start >= to && item.start < from) {
                    Call(item.callback);
                    if (!Unchanged(sequence, move)) return false;
                }
                continue;
            }
            const auto nested = item.tween;
            if (nested->killed || item.start > from || item.start + SpanInSequence(*nested) < to)
                continue;
            MoveNested(*nested, to - item.start, silent);
            if (!Unchanged(sequence, move)) return false;
        }
        if (silent && to <= kEpsilon) sequence.freshPass = true;
    }
    sequence.timeline = to;
    return true;
}

// Shows the tween at `t` seconds into `loop`: applies the value, or moves the
// sequence's timeline. False when the tween was killed or moved meanwhile.
bool Render(TweenState& state, int loop, double t, bool silent, unsigned move) {
    if (TargetGone(state)) {
        MarkKilled(state);
        return false;
    }
    double fraction = state.duration > kEpsilon ? t / state.duration : 1.0;
    if (state.loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
    // Linear stays in double: a sequence's timeline must meet its items' start times exactly.
    const double eased =
        state.ease == Ease::Linear
            ? fraction
            : static_cast<double>(Evaluate(state.ease, static_cast<float>(fraction)));
    state.loopIndex = loop;
    const bool first = !state.started;
    state.started = true;
    if (state.isSequence) return MoveTimeline(state, eased * state.duration, silent, move);
    if (first && state.capture) state.capture();
    if (state.apply) state.apply(static_cast<float>(eased));
    return Unchanged(state, move);
}

// Moves to `position` (seconds after the delay, all loops), passing every loop
// boundary on the way; then, unless silent, on-update, on-step-complete for
// each loop finished and on-complete.
bool MoveTo(TweenState& state, double position, bool silent) {
    const unsigned move = ++state.moves;
    position = std::clamp(position, 0.0, PlayLength(state));
    const Place place = Locate(state, position);
    const bool wasComplete = state.complete;
    int steps = 0;
    // Loop starts are rendered silently: a Restart loop rewinds a sequence's tweens.
    while (state.loopIndex < place.loop) {
        if (!Render(state, state.loopIndex, state.duration, silent, move)) return false;
        ++steps;
        if (!Render(state, state.loopIndex + 1, 0.0, true, move)) return false;
    }
    while (state.loopIndex > place.loop) {
        if (!Render(state, state.loopIndex, 0.0, silent, move)) return false;
        if (!Render(state, state.loopIndex - 1, state.duration, true, move)) return false;
    }
    if (!Render(state, place.loop, place.t, silent, move)) return false;
    state.position = position;
    state.complete = place.end;
    if (!place.end) state.completionCalled = false;
    if (place.end && !wasComplete) ++steps;
    if (silent) return true;

    Call(state.onUpdate);
    if (!Unchanged(state, move)) return false;
    for (; steps > 0; --steps) {
        Call(state.onStepComplete);
        if (!Unchanged(state, move)) return false;
    }
    if (state.complete && !state.completionCalled) Finish(state);
    return Unchanged(state, move);
}
}  // namespace

double PlayLength(const TweenState& state) {
    const int count = LoopCount(state);
    return count < 0 ? std::numeric_limits<double>::infinity() : state.duration * count;
}

double SpanInSequence(const TweenState& state) {
    return state.delay + PlayLength(state);
}

bool TargetGone(const TweenState& state) {
    if (!state.hasTarget) return false;
    const auto target = state.target.lock();
    if (!target || target->IsDestroyPending()) return true;
    const auto* component = dynamic_cast<const Component*>(target.get());
    return component && component->attached() && component->gameObject().IsDestroyPending();
}

void Advance(TweenState& state, double seconds) {
    if (seconds <= 0.0 || state.killed || !state.playing || state.complete) return;
    if (TargetGone(state)) {
        MarkKilled(state);
        return;
    }
    if (state.delayElapsed < state.delay) {
        state.delayElapsed += seconds;
        if (state.delayElapsed + kEpsilon < state.delay) return;
        seconds = std::max(0.0, state.delayElapsed - state.delay);
        state.delayElapsed = state.delay;
    }
    MoveTo(state, state.position + seconds, false);
}

void MarkKilled(TweenState& state) {
    state.killed = true;
    for (const auto& item : state.items)
        if (item.tween) MarkKilled(*item.tween);
}

void CompleteNow(TweenState& state) {
    if (state.killed) return;
    if (state.complete) {
        if (!state.completionCalled) Finish(state);
        return;
    }
    if (std::isinf(PlayLength(state))) return;
    state.delayElapsed = state.delay;
    MoveTo(state, PlayLength(state), false);
}

void RestartNow(TweenState& state) {
    if (state.killed) return;
    if (state.started && !MoveTo(state, 0.0, true)) return;
    state.delayElapsed = 0.0;
    state.complete = false;
    state.playing = true;
}

}  // namespace engine::tween::detail
