#pragma once
// MagicSwapEffect: a blast of the hero's special attacks that swaps its model
// (engine::ModelSwapEffect) and also kills the enemy it hits (EnemyMagicHit::ByRangedName).
#include "engine/effects/ModelSwapEffect.h"
#include "engine/physics/Collider.h"  // complete, for the effect's collider handles

class MagicSwapEffect final : public engine::ModelSwapEffect {
    ENGINE_COMPONENT(MagicSwapEffect)

protected:
    void OnEffectHit(engine::Collider& other, const glm::vec3& point) override;
};
