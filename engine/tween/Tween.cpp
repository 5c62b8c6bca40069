// Handles: queries, controls and settings of tweens and sequences, and the
// building of sequences.
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/internal/TweenState.h"

namespace engine::tween {

using detail::TweenState;

// ---- Queries --------------------------------------------------------------------

bool Handle::IsActive() const {
    // An expired state and a killed one both count as inactive: the manager's list can still hold
    // a killed state until its next sweep.
    const auto state = Lock();
    return state && !state->killed;
}

bool Handle::IsPlaying() const {
    const auto state = Lock();
    return state && !state->killed && state->playing && !state->complete;
}

bool Handle::IsComplete() const {
    const auto state = Lock();
    return state && !state->killed && state->complete;
}

float Handle::Duration(bool includeLoops) const {
    const auto state = Lock();
    if (!state || state->killed) return 0.0f;
    // `duration` covers a single loop; PlayLength covers them all and can be infinite, which the
    // cast to float preserves.
    return static_cast<float>(includeLoops ? detail::PlayLength(*state) : state->duration);
}

float Handle::Elapsed(bool includeLoops) const {
    const auto state = Lock();
    if (!state || state->killed) return 0.0f;
    if (includeLoops) return static_cast<float>(state->position);
    // With loops of 1 second, position 2.5 in loop index 2 gives 0.5.
    return static_cast<float>(state->position - state->loopIndex * state->duration);
}

int Handle::CompletedLoops() const {
    const auto state = Lock();
    if (!state || state->killed) return 0;
    // loopIndex counts from 0 and still names the last loop once the tween is complete, so that
    // loop is added here: index 2 at completion means 3 loops.
    return state->complete ? state->loopIndex + 1 : state->loopIndex;
}

bool Handle::operator==(const Handle& other) const {
    // Compares ownership without locking, so copies of one handle stay equal even after the state
    // is gone. Two default handles own nothing and are equal as well.
    return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
}

// ---- Controls -------------------------------------------------------------------

namespace {
// Controls other than Kill belong to the sequence that owns a nested tween.
std::shared_ptr<TweenState> Controllable(const std::shared_ptr<TweenState>& state,
                                         const char* what) {
    // A dead handle is ignored silently, whereas a nested tween gets a warning, since the caller
    // probably meant to control the sequence.
    if (!state || state->killed) return nullptr;
    if (state->nested) {
        Log::Warn(std::string("tween: ") + what +
                  " of a tween inside a sequence ignored; control the sequence");
        return nullptr;
    }
    return state;
}
}  // namespace

void Handle::Pause() {
    if (const auto state = Controllable(Lock(), "Pause")) state->playing = false;
}

void Handle::Play() {
    if (const auto state = Controllable(Lock(), "Play")) state->playing = true;
}

void Handle::Restart() {
    if (const auto state = Controllable(Lock(), "Restart")) detail::RestartNow(*state);
}

void Handle::Complete() {
    if (const auto state = Controllable(Lock(), "Complete")) detail::CompleteNow(*state);
}

void Handle::Kill(bool complete) {
    const auto state = Lock();
    if (!state || state->killed) return;
    // A nested tween is killed without jumping to its end. The local shared pointer keeps the
    // state alive while completion runs callbacks, and MarkKilled follows because completion alone
    // does not kill a tween that has auto-kill off or loops forever.
    if (complete && !state->nested) detail::CompleteNow(*state);
    detail::MarkKilled(*state);
}

// ---- Settings -------------------------------------------------------------------

namespace {
// Timing of a nested tween is fixed: its sequence has already placed it.
std::shared_ptr<TweenState> Retimable(const std::shared_ptr<TweenState>& state, const char* what) {
    // Sequence::Add has already worked the tween's span into the sequence's duration, so a later
    // change to loops or delay would no longer match the timeline.
    if (!state || state->killed) return nullptr;
    if (state->nested) {
        Log::Warn(std::string("tween: ") + what + " of a tween already in a sequence ignored");
        return nullptr;
    }
    return state;
}
}  // namespace

void Handle::ApplyEase(Ease ease) {
    // Allowed for nested tweens too, because the curve does not alter how long the tween lasts.
    if (const auto state = Lock()) state->ease = ease;
}

void Handle::ApplyLoops(int loops, LoopType type) {
    if (const auto state = Retimable(Lock(), "SetLoops")) {
        // Any negative count is stored as -1, the single value for endless looping; 0 is kept as
        // it is.
        state->loops = loops < 0 ? -1 : loops;
        state->loopType = type;
    }
}

void Handle::ApplyDelay(float seconds) {
    const auto state = Retimable(Lock(), "SetDelay");
    if (!state) return;
    if (state->started) {
        Log::Warn("tween: SetDelay after the tween started ignored");
        return;
    }
    state->delay = std::max(0.0f, seconds);
}

void Handle::ApplyId(std::string id) {
    if (const auto state = Lock()) state->id = std::move(id);
}

void Handle::ApplyUpdate(bool unscaled) {
    if (const auto state = Lock()) state->unscaled = unscaled;
}

void Handle::ApplyAutoKill(bool autoKill) {
    if (const auto state = Lock()) state->autoKill = autoKill;
}

void Handle::ApplyTarget(Object* target) {
    const auto state = Lock();
    if (!state) return;
    state->hasTarget = target != nullptr;
    state->target = target ? target->weak_from_this() : std::weak_ptr<Object>();
    // Set even for a null target, so SetTarget(nullptr) on a sequence also stops it from adopting
    // the target of a tween added later.
    state->targetExplicit = true;
}

void Handle::ApplyOnUpdate(std::function<void()> callback) {
    if (const auto state = Lock()) state->onUpdate = std::move(callback);
}

void Handle::ApplyOnStepComplete(std::function<void()> callback) {
    if (const auto state = Lock()) state->onStepComplete = std::move(callback);
}

void Handle::ApplyOnComplete(std::function<void()> callback) {
    if (const auto state = Lock()) state->onComplete = std::move(callback);
}

// ---- Sequences ------------------------------------------------------------------

namespace {
// Searches nested sequences at every depth. Callback items have no tween and are skipped.
bool Contains(const TweenState& outer, const TweenState& inner) {
    for (const auto& item : outer.items)
        if (item.tween && (item.tween.get() == &inner || Contains(*item.tween, inner))) return true;
    return false;
}

// The sequence if it may still take items, else nullptr (with a warning).
std::shared_ptr<TweenState> Editable(const std::shared_ptr<TweenState>& sequence) {
    if (!sequence || sequence->killed) return nullptr;
    if (sequence->started) {
        Log::Warn("tween: a sequence cannot change after it started");
        return nullptr;
    }
    return sequence;
}

void InsertSorted(TweenState& sequence, detail::SequenceItem item) {
    // upper_bound places the item behind those with the same start, so simultaneous items keep the
    // order they were added in. With starts 0, 1, 1, 2, a new item at 1 goes in just before the 2.
    const auto at = std::upper_bound(
        sequence.items.begin(), sequence.items.end(), item.start,
        [](double start, const detail::SequenceItem& i) { return start < i.start; });
    // This is the item added last, which need not be the latest on the timeline; Join reads it.
    sequence.lastItemStart = item.start;
    sequence.items.insert(at, std::move(item));
}
}  // namespace

// Refusals are settled before anything is modified, so a rejected tween keeps playing on its own
// and the sequence stays as it was.
void Sequence::Add(double atSeconds, const Handle& tween) {
    const auto sequence = Editable(Lock());
    if (!sequence) return;
    const auto nested = tween.Lock();
    const char* refusal = nullptr;
    // The order matters: the later tests dereference `nested`. The last one prevents a loop of
    // sequences owning each other, which would never be freed and would make Contains recurse
    // without end.
    if (!nested || nested->killed)
        refusal = "tween: an inactive tween cannot join a sequence";
    else if (nested->nested)
        refusal = "tween: a tween already in a sequence cannot join another";
    else if (nested->started)
        refusal = "tween: a tween that has started cannot join a sequence";
    else if (nested == sequence || Contains(*nested, *sequence))
        refusal = "tween: a sequence cannot join itself";
    if (refusal) {
        Log::Warn(refusal);
        return;
    }
    if (nested->loops < 0) Log::Warn("tween: infinite loops inside a sequence play once");
    // From here the manager skips the tween and drops it at its next sweep; the item inserted
    // below then keeps it alive.
    nested->nested = true;
    nested->delayElapsed = 0.0;
    // The duration only ever grows. In a sequence of 1 second, a span of 0.5 placed at 0.2 leaves
    // it at 1, while one placed at 0.8 extends it to 1.3.
    sequence->duration = std::max(sequence->duration, atSeconds + detail::SpanInSequence(*nested));
    // The first nested tween with a target supplies the sequence's owner, unless one was set
    // explicitly.
    if (!sequence->targetExplicit && !sequence->hasTarget && nested->hasTarget) {
        sequence->hasTarget = true;
        sequence->target = nested->target;
    }
    InsertSorted(*sequence, {atSeconds, nested, {}});
}

Sequence& Sequence::Append(const Handle& tween) {
    if (const auto sequence = Lock()) Add(sequence->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Handle& tween) {
    // After appending spans of 1 and 2 seconds, a joined tween starts at 1, together with the
    // second.
    if (const auto sequence = Lock()) Add(sequence->lastItemStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Handle& tween) {
    Add(std::max(0.0f, atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto sequence = Editable(Lock())) {
        // The pause counts as the item added last. With a duration of 1 and a pause of 0.5, a
        // following Join starts at 1 and a following Append at 1.5.
        sequence->lastItemStart = sequence->duration;
        sequence->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto sequence = Editable(Lock()))
        InsertSorted(*sequence, {sequence->duration, nullptr, std::move(callback)});
    return *this;
}

}  // namespace engine::tween
