#pragma once
// Internal to engine/tween: the state of one tween or sequence and the code
// that moves it along its timeline. Users hold Tween / Sequence handles.
//
// Timeline of a tween: [delay][loop 0][loop 1]...; `position` counts seconds
// played after the delay. Moving to a position renders every loop boundary on
// the way (end of one loop, start of the next), so sequences rewind their
// tweens on Restart loops and callbacks see each pass.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

struct TweenState;

struct SequenceItem {
    double start = 0.0;                 // seconds from the sequence start
    std::shared_ptr<TweenState> tween;  // null for a callback
    std::function<void()> callback;
};

struct TweenState {
    // ---- Settings -------------------------------------------------------------
    bool isSequence = false;
    double duration = 0.0;  // one loop, seconds
    double delay = 0.0;     // seconds
    int loops = 1;          // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool autoKill = true;
    std::string id;
    bool hasTarget = false;
    std::weak_ptr<Object> target;
    std::function<void()> onUpdate, onStepComplete, onComplete;

    // ---- A tween of values -------------------------------------------------------
    std::function<void()> capture;     // reads the start value
    std::function<void(float)> apply;  // writes the value at an eased fraction

    // ---- A sequence ---------------------------------------------------------------
    std::vector<SequenceItem> items;  // sorted by start, stable
    double lastItemStart = 0.0;       // where Join puts the next tween
    bool targetExplicit = false;
    double timeline = 0.0;  // eased seconds of the sequence rendered last
    bool freshPass = true;  // the next forward pass starts at 0 inclusive

    // ---- Progress -------------------------------------------------------------------
    bool started = false;  // start values taken (first render done)
    double delayElapsed = 0.0;
    double position = 0.0;  // seconds played after the delay, all loops
    int loopIndex = 0;      // the loop rendered last
    bool playing = true;
    bool complete = false;
    bool completionCalled = false;  // on-complete ran for this completion
    bool killed = false;
    bool nested = false;  // owned by a sequence
    unsigned moves = 0;   // bumped by every move (detects re-entry)
};

/// Seconds of all loops (infinite loops: +infinity); nested tweens count one loop
/// for infinite.
double PlayLength(const TweenState& state);
/// Delay plus all loops: the room a nested tween takes in its sequence.
double SpanInSequence(const TweenState& state);
/// True when the tween had a target and it is destroyed or being destroyed.
bool TargetGone(const TweenState& state);

/// Kills the tween and the tweens nested in it (their handles turn inactive at once).
void MarkKilled(TweenState& state);
/// Plays a top-level tween for `seconds` of its time (delay first).
void Advance(TweenState& state, double seconds);
/// Jumps to the end of the last loop (delay skipped), callbacks included; on a
/// tween that reached its end inside a callback, runs the on-complete still due.
void CompleteNow(TweenState& state);
/// Back to the start: values reset to the start values, delay again, playing.
void RestartNow(TweenState& state);

}  // namespace engine::tween::detail
