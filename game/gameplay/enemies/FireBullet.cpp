/*
 * Restarts the flash before checking for bullet and muzzle, so a gun without them still lights up.
 * The light stays on afterwards: putting it out is the caller's job. A bullet without a Rigidbody
 * gets no push but is still removed after its lifetime.
 */
#include "game/gameplay/enemies/FireBullet.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

void FireBullet(engine::Engine& engine, const engine::Ref<engine::ParticleSystem>& flash,
                const engine::Ref<engine::Light>& light,
                const engine::Ref<engine::GameObject>& bullet,
                const engine::Ref<engine::GameObject>& muzzle, float force, float lifetime) {
    if (flash) {
        flash->Stop();
        flash->Play();
    }
    if (light) light->SetEnabled(true);
    if (!bullet || !muzzle) return;
    const engine::Transform& from = muzzle->transform();
    engine::GameObject* copy = engine.Instantiate(*bullet, from.position(), from.rotation());
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
        body->AddForce(from.forward() * force);
    engine.Destroy(copy, lifetime);
}
