#pragma once
// Tweens: values animated over time, in the manner of the usual tweening
// libraries. Make one with a creation function below, then configure it by
// chaining; it starts playing with the next Tweens phase of the frame (the
// same frame when made before it) and takes its start value then.
//
//   tween::Scale(button, 1.0f, 0.3f).SetEase(tween::Ease::OutBounce).OnComplete(done);
//   tween::LocalMoveY(form, -1100.0f, 0.5f).SetEase(tween::Ease::OutQuint).SetUpdate(true);
//   auto pop = tween::NewSequence().SetUpdate(true);
//   pop.Append(tween::Scale(form, 1.5f, 0.1f)).Append(tween::Scale(form, 0.8f, 0.12f));
//
// Time: durations and delays are seconds of game time (scaled: slower at a
// lower time scale, frozen at 0) unless SetUpdate(true) puts the tween on real
// (unscaled) time.
//
// Targets: a tween may belong to a target object (a GameObject, a component,
// any Object). Once the target is destroyed (or its Destroy is pending) the
// tween is killed at its next update without touching anything: no setter, no
// callback. Transform tweens belong to their GameObject; To(target, ...)
// states the owner explicitly. A sequence belongs to its SetTarget target, else
// to the target of the first tween appended to it that has one.
//
// Handles (Tween, Sequence) are weak: once the tween is killed (by Kill, by
// completing with auto-kill on, or with its target) every query answers
// "inactive" and every control does nothing. A default handle is inactive.
//
// Callbacks run on the main thread inside TweenManager::Update. They may make,
// pause and kill tweens, including the one running: a tween killed in its
// callback runs nothing more.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace engine::tween {

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards (there and back)
};

/// The part of a handle that does not chain: queries and controls.
class Handle {
public:
    Handle() = default;
    /// Made by the creation functions.
    explicit Handle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    /// Alive: not killed (it may be paused or complete and kept by SetAutoKill(false)).
    bool IsActive() const;
    /// Alive, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    /// Reached its end (only seen while alive, i.e. with auto-kill off or in a sequence).
    bool IsComplete() const;
    /// Seconds of one loop, or of all loops (infinite loops: +infinity); the delay
    /// is not included. 0 when inactive.
    float Duration(bool includeLoops = true) const;
    /// Seconds played, delay excluded (all loops, or within the current loop).
    float Elapsed(bool includeLoops = true) const;
    /// Loops finished so far.
    int CompletedLoops() const;

    // Controls. On a tween inside a sequence only Kill has an effect (it stops
    // that tween); control the sequence instead.
    void Pause();
    /// Resumes a paused tween.
    void Play();
    /// Back to the start (delay included), values reset to the start values, playing.
    void Restart();
    /// Jumps to the end values and runs on-update, on-step-complete and
    /// on-complete; no effect with infinite loops. Kills it if auto-kill is on.
    void Complete();
    /// Stops it for good; with `complete` it first jumps to its end (see Complete).
    void Kill(bool complete = false);

    explicit operator bool() const { return IsActive(); }
    /// Same tween (two inactive handles are equal).
    bool operator==(const Handle& other) const;

protected:
    std::shared_ptr<detail::TweenState> Lock() const { return state_.lock(); }
    void ApplyEase(Ease ease);
    void ApplyLoops(int loops, LoopType type);
    void ApplyDelay(float seconds);
    void ApplyId(std::string id);
    void ApplyUpdate(bool unscaled);
    void ApplyAutoKill(bool autoKill);
    void ApplyTarget(Object* target);
    void ApplyOnUpdate(std::function<void()> callback);
    void ApplyOnStepComplete(std::function<void()> callback);
    void ApplyOnComplete(std::function<void()> callback);

private:
    friend class Sequence;
    std::weak_ptr<detail::TweenState> state_;
};

/// Settings shared by tweens and sequences; each returns the handle for chaining.
/// Change them before the tween starts (right after making it); later changes
/// apply from the next update.
template <class Self>
class Chainable : public Handle {
public:
    using Handle::Handle;

    /// The curve; default kDefaultEase (OutQuad) for tweens, Linear for sequences.
    /// A sequence's ease bends the time of the whole sequence; the tweens in it keep
    /// their own ease on top.
    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return self();
    }
    /// Plays `loops` times (-1: forever; 0 or 1: once). Inside a sequence, infinite
    /// loops count as one.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return self();
    }
    /// Seconds to wait (in the tween's time) before it starts and takes its start value.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return self();
    }
    /// Group name for TweenManager::Pause / Play / Kill / Complete ("btnAnime").
    Self& SetId(std::string id) {
        ApplyId(std::move(id));
        return self();
    }
    /// true: real (unscaled) time, plays while the time scale is 0; false: game time (default).
    Self& SetUpdate(bool unscaled) {
        ApplyUpdate(unscaled);
        return self();
    }
    /// true (default): killed once complete; false: kept for Restart.
    Self& SetAutoKill(bool autoKill) {
        ApplyAutoKill(autoKill);
        return self();
    }
    /// The owner whose destruction kills it (nullptr: none).
    Self& SetTarget(Object* target) {
        ApplyTarget(target);
        return self();
    }
    /// After every update that moved it (values already applied).
    Self& OnUpdate(std::function<void()> callback) {
        ApplyOnUpdate(std::move(callback));
        return self();
    }
    /// Each time a loop ends (the last one included), after on-update.
    Self& OnStepComplete(std::function<void()> callback) {
        ApplyOnStepComplete(std::move(callback));
        return self();
    }
    /// Once, when the last loop ends (never for infinite loops), after on-step-complete.
    Self& OnComplete(std::function<void()> callback) {
        ApplyOnComplete(std::move(callback));
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

/// A tween of one value.
class Tween final : public Chainable<Tween> {
public:
    using Chainable::Chainable;
};

/// A timeline of tweens, intervals and callbacks, played as one tween (it
/// loops, pauses, eases and is killed as a whole). Tweens put into it leave the
/// manager's play list and are owned by the sequence; they must not have
/// started yet, and their loops and delay are fixed once they are in (their
/// ease and callbacks still apply; their id and update mode are the
/// sequence's). A sequence cannot change once it has started.
class Sequence final : public Chainable<Sequence> {
public:
    using Chainable::Chainable;

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(const Handle& tween);
    /// Adds `tween` at the start time of the item added last (plays alongside it).
    Sequence& Join(const Handle& tween);
    /// Adds `tween` at `atSeconds` from the sequence start (the timeline grows if needed).
    Sequence& Insert(float atSeconds, const Handle& tween);
    /// Adds a pause of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds a call at the end of the timeline (on backward yoyo loops it runs too).
    Sequence& AppendCallback(std::function<void()> callback);

private:
    void Add(double atSeconds, const Handle& tween);
};

// ---- Creation ------------------------------------------------------------------
// Each plays from the value it finds when it starts to `end` over `duration`
// seconds (0: jumps at its first update). It joins the TweenManager of its
// target's engine (of the current engine when it has no target or the target
// is no GameObject or component). A null GameObject, or an engine without an
// installed TweenManager, logs an error and gives an inactive handle.

/// A value read and written through functions; `target` (may be null) owns the tween.
/// UI tweens (opacity, image colour, slider value) are built on these.
Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
         float end, float duration);
Tween To(Object* target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
         glm::vec2 end, float duration);
Tween To(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
         glm::vec3 end, float duration);
/// Colours (r, g, b, a in 0..1) and other 4-vectors.
Tween To(Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
         glm::vec4 end, float duration);
/// The same without an owner: the getter and setter must stay valid while it plays.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);

/// A plain number from `from` to `to`, handed to `onValue` on every update.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
            Object* target = nullptr);

/// World position.
Tween Move(GameObject* target, const glm::vec3& end, float duration);
Tween LocalMove(GameObject* target, const glm::vec3& end, float duration);
/// Local position y only (x and z are left as they are while it plays).
Tween LocalMoveY(GameObject* target, float endY, float duration);
/// Local scale, uniform or per axis.
Tween Scale(GameObject* target, float end, float duration);
Tween Scale(GameObject* target, const glm::vec3& end, float duration);
/// World / local rotation to Euler angles in degrees (the Transform convention),
/// each angle by its shortest way (350 -> 10 passes through 0, never 180).
Tween Rotate(GameObject* target, const glm::vec3& endDegrees, float duration);
Tween LocalRotate(GameObject* target, const glm::vec3& endDegrees, float duration);
/// Turns by `degrees` (any amount, several turns too) about `axis`, a world axis
/// (Space::World) or one of the object's own (Space::Self); relative to where it
/// is when the tween starts.
Tween RotateBy(GameObject* target, const glm::vec3& axis, float degrees, float duration,
               Space space = Space::World);

/// An empty sequence (duration 0 until items are added); `target` may be null.
Sequence NewSequence(Object* target = nullptr);

}  // namespace engine::tween
