#pragma once
// MagicRayEffect: a beam of the hero's special attacks (engine::RayEffect)
// that also kills the enemy it hits (EnemyMagicHit::ByEnemyTag).
#include "engine/effects/RayEffect.h"
#include "engine/physics/Collider.h"  // complete, for the effect's collider handles

class MagicRayEffect final : public engine::RayEffect {
    ENGINE_COMPONENT(MagicRayEffect)

protected:
    void OnEffectHit(engine::Collider& other, const glm::vec3& point) override;
};
