#pragma once
// MagicSwapEffect: a blast that swaps its model of the hero's special attacks (engine::ModelSwapEffect)
// that also kills the enemy it hits (EnemyMagicHit::ByRangedName).
#include "engine/physics/Collider.h"  // complete for the effect's handles
#include "engine/effects/ModelSwapEffect.h"

class MagicSwapEffect final : public engine::ModelSwapEffect {
    ENGINE_COMPONENT(MagicSwapEffect)

protected:
    void OnEffectHit(engine::Collider& other, const glm::vec3& point) override;
};
