#pragma once
// Routines: C++20 coroutines that wait in game time, real time, for a
// condition, the next frame or the end of the frame. A routine is started by a
// component (Component::StartCoroutine) and belongs to it.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds{2.0f};        // scaled: never ends at time scale 0
//       co_await engine::WaitForSecondsRealtime{0.5f}; // real time
//       co_await engine::WaitUntil{[this] { return ready; }};
//   }
//
// A coroutine lambda must not capture: its captures die with the lambda. Use
// member functions (they keep `this`, and the routine ends with its component).
// g++ 12 destroys a temporary awaitable twice when its condition owns objects
// (a lambda capturing a shared_ptr): name such an awaitable before co_await.
#include <cstdint>
#include <functional>
#include <utility>

#include "Coroutine.h"

namespace engine {

/// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, Until, NextFrame, EndOfFrame };
    Kind kind = Kind::None;
    double seconds = 0.0;             // relative, when set by an awaitable
    std::function<bool()> condition;  // Until: resume when it returns true
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine, to stop it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled game time (follows the time scale).
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::ScaledSeconds, seconds, {}}};
    }
};
/// Waits `seconds` of real time (ignores the time scale).
struct WaitForSecondsRealtime {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
    }
};
/// Waits until the condition is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::Until, 0.0, condition}};
    }
};
/// Waits while the condition is true (checked once per frame).
struct WaitWhile {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const {
        auto c = condition;
        return {{RoutineWait::Kind::Until, 0.0, [c] { return !c(); }}};
    }
};
/// Resumes in the next frame's routine step.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::NextFrame, 0.0, {}}};
    }
};
/// Resumes at the end of this frame, after rendering.
struct EndOfFrame {
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::EndOfFrame, 0.0, {}}};
    }
};

}  // namespace engine
