/*
 * Limits a spinner's life with two delayed Destroy calls, one queued at creation and one on
 * impact.
 */
#include "game/gameplay/enemies/SpinnerScript.h"

#include "engine/core/Engine.h"

void SpinnerScript::Awake() {
    engine().Destroy(&gameObject(), kLifetime);
}

void SpinnerScript::Start() {
    par = gameObject().GetComponentInChildren<engine::ParticleSystem>();
}

void SpinnerScript::OnCollisionEnter(const engine::Collision&) {
    if (par) par->Play();
    engine().Destroy(&gameObject(), kAfterImpact);
}
