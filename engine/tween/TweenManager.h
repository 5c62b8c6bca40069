#pragma once
// TweenManager: the service that plays every tween of an engine. It runs in the
// Tweens phase of each frame (after timed calls and routines, before
// animation): scaled tweens advance by deltaTime (nothing at time scale 0),
// unscaled ones by unscaledDeltaTime. Install it once per engine; tweens are
// made with the functions of engine/tween/Tween.h.
//
// The group operations below act on top-level tweens and sequences only: a
// tween appended to a sequence is played by that sequence. Each returns how
// many tweens it affected. They are safe to call from tween callbacks.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::tween {

namespace detail {
struct TweenState;
}

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager of `engine`, or nullptr when Install was not called.
    static TweenManager* Of(const Engine& engine);

    /// Advances every playing tween by this frame's time (the Tweens phase calls it).
    /// Tweens made during the update start with the next one.
    void Update();

    // ---- By id ---------------------------------------------------------------
    int Pause(std::string_view id);
    /// Resumes paused tweens with the id.
    int Play(std::string_view id);
    /// Kills the tweens with the id; with `complete` they first jump to their end
    /// values and run their on-complete callbacks.
    int Kill(std::string_view id, bool complete = false);
    /// Sends the tweens with the id to their end (infinite loops: no effect).
    int Complete(std::string_view id);
    /// True while a tween with the id is alive and playing.
    bool IsTweening(std::string_view id) const;

    // ---- By target and all ------------------------------------------------------
    int KillTarget(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    /// Top-level tweens alive (playing, paused, or complete and kept).
    size_t ActiveCount() const;

    /// Takes a new tween into the play list (used by the creation functions).
    void Add(std::shared_ptr<detail::TweenState> tween);

private:
    template <class Action>
    int ForEachLive(const Action& action);

    Engine& engine_;
    int systemId_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;  // creation order
};

/// Creates the manager of `engine` and registers it (engine.Service<TweenManager>()).
/// Installing twice returns the first manager.
TweenManager& Install(Engine& engine);

}  // namespace engine::tween
