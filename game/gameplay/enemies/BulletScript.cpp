/*
 * Start caches the particle system found in the bullet's hierarchy; a bullet without one is still
 * removed when it hits the hero.
 */
#include "game/gameplay/enemies/BulletScript.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/hero/GameTags.h"

void BulletScript::Start() {
    par = gameObject().GetComponentInChildren<engine::ParticleSystem>();
}

void BulletScript::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject().CompareTag(GameTags::Player)) return;
    if (par) par->Play();
    engine().Destroy(&gameObject(), 0.05f);
}
