/*
 * Keeps an engine's list of tweens and advances them once per Tweens phase, each by scaled or
 * unscaled frame time. Killing a tween or nesting it in a sequence only sets a flag; the entry
 * stays listed until the sweep at the end of Update, so the other methods test both flags. Update
 * and the group controls walk a copy of the list, because callbacks may add tweens while they run.
 * The controls by id, by target and for all tweens share one loop that counts the states they
 * affected.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/internal/TweenState.h"

namespace engine::tween {

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), systemId_(engine.AddSystem(FramePhase::Tweens, [this] { Update(); })) {}

// The registered system captures `this`, so it must not outlive the manager.
TweenManager::~TweenManager() {
    engine_.RemoveSystem(systemId_);
}

TweenManager* TweenManager::Of(const Engine& engine) {
    return engine.Service<TweenManager>();
}

void TweenManager::Update() {
    const Time& time = engine_.time();
    const auto playing = tweens_;  // tweens made meanwhile wait for the next update
    for (const auto& state : playing) {
        // Tested per entry and not up front, since a callback earlier in this pass may have killed
        // or nested a later tween.
        if (state->killed || state->nested) continue;
        detail::Advance(*state, state->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](const auto& state) { return state->killed || state->nested; });
}

void TweenManager::Add(std::shared_ptr<detail::TweenState> tween) {
    tweens_.push_back(std::move(tween));
}

template <class Action>
int TweenManager::ForEachLive(const Action& action) {
    const auto live = tweens_;  // actions run callbacks, which may add or kill tweens
    int affected = 0;
    for (const auto& state : live)
        if (!state->killed && !state->nested && action(*state)) ++affected;
    return affected;
}

namespace {
bool PauseState(detail::TweenState& state) {
    if (!state.playing) return false;
    state.playing = false;
    return true;
}
bool PlayState(detail::TweenState& state) {
    if (state.playing) return false;
    state.playing = true;
    return true;
}
bool KillState(detail::TweenState& state, bool complete) {
    // Completion comes first, while the state is still live, so the end values and callbacks are
    // applied before the kill.
    if (complete) detail::CompleteNow(state);
    detail::MarkKilled(state);
    return true;
}
bool CompleteState(detail::TweenState& state) {
    // A state that reached its end but has not had its completion called still goes through.
    // Endless tweens have no end to jump to and are not counted.
    if ((state.complete && state.completionCalled) || std::isinf(detail::PlayLength(state)))
        return false;
    detail::CompleteNow(state);
    return true;
}
}  // namespace

int TweenManager::Pause(std::string_view id) {
    return ForEachLive([id](detail::TweenState& s) { return s.id == id && PauseState(s); });
}

int TweenManager::Play(std::string_view id) {
    return ForEachLive([id](detail::TweenState& s) { return s.id == id && PlayState(s); });
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return ForEachLive(
        [id, complete](detail::TweenState& s) { return s.id == id && KillState(s, complete); });
}

int TweenManager::Complete(std::string_view id) {
    return ForEachLive([id](detail::TweenState& s) { return s.id == id && CompleteState(s); });
}

bool TweenManager::IsTweening(std::string_view id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const auto& s) {
        return !s->killed && !s->nested && s->playing && !s->complete && s->id == id;
    });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachLive([target, complete](detail::TweenState& s) {
        // An expired target locks to null, which cannot match because null was turned away above.
        return s.hasTarget && s.target.lock().get() == target && KillState(s, complete);
    });
}

int TweenManager::KillAll(bool complete) {
    return ForEachLive([complete](detail::TweenState& s) { return KillState(s, complete); });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->killed && !s->nested; }));
}

TweenManager& Install(Engine& engine) {
    // Constructing a manager registers an update system, so returning the existing one keeps a
    // repeated call from adding a second.
    if (TweenManager* existing = TweenManager::Of(engine)) return *existing;
    auto manager = std::make_shared<TweenManager>(engine);
    engine.Provide(manager);
    return *manager;
}

}  // namespace engine::tween
