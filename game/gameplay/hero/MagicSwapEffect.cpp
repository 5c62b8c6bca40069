/*
 * Forwards the collider to the name-based check, ignoring the hit point.
 */
#include "game/gameplay/hero/MagicSwapEffect.h"

#include "game/gameplay/hero/EnemyMagicHit.h"

void MagicSwapEffect::OnEffectHit(engine::Collider& other, const glm::vec3&) {
    EnemyMagicHit::ByRangedName(other);
}
