/*
 * Forwards a component's requests to the engine that its owner belongs to. The engine keeps the
 * routines and timed calls; the component holds only its own state and its owner. Without an owner
 * these requests are dropped, while transform() and engine() need one.
 */
#include "Component.h"

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside the world only the flag changes; the engine reads it when the object is activated.
    if (owner_ && owner_->inWorld()) engine().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return owner_ && enabled_ && !state_.destroyed && !IsDestroyPending() &&
           !owner_->IsDestroyPending() && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Deactivation stops routines, so one started on an inactive object would break that rule.
    if (!owner_ || !owner_->activeInHierarchy() || state_.destroyed) {
        Log::Warn("routine not started: " + std::string(owner_ ? owner_->name : "?") +
                  " is inactive");
        return {};
    }
    return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (owner_ && handle) engine().StopRoutine(handle.id);
}

void Component::StopAllCoroutines() {
    if (owner_) engine().StopRoutinesOf(*this);
}

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    // A negative repeat marks a call that runs once.
    if (owner_) engine().AddTimedCall(*this, std::move(call), delaySeconds, -1.0f);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds,
                                float repeatSeconds) {
    if (owner_) engine().AddTimedCall(*this, std::move(call), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    if (owner_) engine().CancelTimedCallsOf(*this);
}

bool Component::IsInvoking() const {
    return owner_ && engine().HasTimedCallsOf(*this);
}

}  // namespace engine
