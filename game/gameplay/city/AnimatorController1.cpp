/*
 * Shows the Fade object for kShowSeconds when a body tagged Passenger collides with this object or
 * enters its trigger; both callbacks feed Touched, which starts the timed routine.
 */
#include "game/gameplay/city/AnimatorController1.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/hero/GameTags.h"

void AnimatorController1::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Fade", Fade);
}

void AnimatorController1::OnCollisionEnter(const engine::Collision& collision) {
    Touched(collision.gameObject());
}

void AnimatorController1::OnTriggerEnter(engine::Collider& other) {
    Touched(other.gameObject());
}

void AnimatorController1::Touched(const engine::GameObject& body) {
    if (body.CompareTag(GameTags::Passenger)) StartCoroutine(ShowFade());
}

engine::Routine AnimatorController1::ShowFade() {
    if (Fade) Fade->SetActive(true);
    co_await engine::WaitForSeconds{kShowSeconds};
    // Tested again because the reference may have changed during the wait.
    if (Fade) Fade->SetActive(false);
}
