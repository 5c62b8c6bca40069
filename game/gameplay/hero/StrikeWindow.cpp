/*
 * Switches a strike box's colliders on and off, and closes the box when its animation has moved
 * on. Open records the animator's state and time through Mark; Follow compares the animator with
 * that record and carries the time forward. The box is passed in on each call, and a null one is
 * skipped.
 */
#include "game/gameplay/hero/StrikeWindow.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace {

void SetColliders(engine::GameObject* box, bool enabled) {
    if (!box) return;
    for (engine::Collider* collider : box->GetComponents<engine::Collider>())
        collider->SetEnabled(enabled);
}

}  // namespace

void StrikeWindow::Open(engine::GameObject* box, engine::Animator* animator) {
    SetColliders(box, true);
    open_ = true;
    marked_ = animator && Mark(*animator);
}

void StrikeWindow::Close(engine::GameObject* box) {
    SetColliders(box, false);
    open_ = false;
    marked_ = false;
}

bool StrikeWindow::Mark(engine::Animator& animator) {
    if (animator.IsInTransition()) return false;
    state_ = animator.currentStateName();
    time_ = animator.normalizedTime();
    return true;
}

void StrikeWindow::Follow(engine::GameObject* box, engine::Animator* animator) {
    if (!open_) return;
    if (!animator) {
        Close(box);
        return;
    }
    if (animator->IsInTransition()) return;  // the outgoing strike still plays its events
    if (!marked_) {
        // Opened during a cross-fade: the strike is the state that came out of it.
        marked_ = Mark(*animator);
        return;
    }
    const float time = animator->normalizedTime();
    // Time running backwards within the same state means a restart: 0.7 followed by 0.1 closes the
    // box.
    if (animator->currentStateName() != state_ || time < time_) {
        Close(box);
        return;
    }
    time_ = time;
}
