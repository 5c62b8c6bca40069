#pragma once
// FireBullet: the shot of an enemy's bullet gun, shared by the street enemy's
// script and the event receiver of models with a gun of their own.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Engine;
}

/// Flashes the muzzle (its particles start again, its light goes on; either may be
/// missing) and fires a copy of `bullet` from `muzzle` along the muzzle's forward,
/// pushed by `force`; the copy goes `lifetime` seconds later. No bullet or no muzzle:
/// only the flash.
void FireBullet(engine::Engine& engine, const engine::Ref<engine::ParticleSystem>& flash,
                const engine::Ref<engine::Light>& light,
                const engine::Ref<engine::GameObject>& bullet,
                const engine::Ref<engine::GameObject>& muzzle, float force, float lifetime);
