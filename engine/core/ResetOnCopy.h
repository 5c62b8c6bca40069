#pragma once
// ResetOnCopy<T>: state a copy of its owner must not inherit. Copying gives a
// fresh T{}, assigning keeps what the target had (so clearing one takes
// Reset(), not `= {}`). Components hold their
// registration with a module in one, so that an Instantiate'd copy starts
// unregistered and registers itself when it enters the world.
namespace engine {

template <class T>
struct ResetOnCopy : T {
    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) : T() {}
    ResetOnCopy& operator=(const ResetOnCopy&) { return *this; }
    /// Back to a fresh T{}.
    void Reset() { static_cast<T&>(*this) = T(); }
};

}  // namespace engine
