#pragma once
// MagicMovingEffect: a projectile of the hero's special attacks (engine::MovingEffect)
// that also kills the enemy it hits (EnemyMagicHit::ByEnemyTag).
#include "engine/effects/MovingEffect.h"
#include "engine/physics/Collider.h"  // complete, for the effect's collider handles

class MagicMovingEffect final : public engine::MovingEffect {
    ENGINE_COMPONENT(MagicMovingEffect)

protected:
    void OnEffectHit(engine::Collider& other, const glm::vec3& point) override;
};
