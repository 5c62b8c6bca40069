/*
 * Shows the Fade object for kShowSeconds when a body tagged Enemy collides with this object or
 * enters its trigger; both callbacks feed Touched, which starts the timed routine.
 */
#include "game/gameplay/city/AnimatorController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/hero/GameTags.h"

void AnimatorController::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Fade", Fade);
}

void AnimatorController::OnCollisionEnter(const engine::Collision& collision) {
    Touched(collision.gameObject());
}

void AnimatorController::OnTriggerEnter(engine::Collider& other) {
    Touched(other.gameObject());
}

void AnimatorController::Touched(const engine::GameObject& body) {
    if (body.CompareTag(GameTags::Enemy)) StartCoroutine(ShowFade());
}

engine::Routine AnimatorController::ShowFade() {
    if (Fade) Fade->SetActive(true);
    co_await engine::WaitForSeconds{kShowSeconds};
    // Tested again because the reference may have changed during the wait.
    if (Fade) Fade->SetActive(false);
}
