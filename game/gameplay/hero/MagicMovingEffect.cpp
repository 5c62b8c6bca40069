/*
 * Forwards the collider to the tag-based check, ignoring the hit point.
 */
#include "game/gameplay/hero/MagicMovingEffect.h"

#include "game/gameplay/hero/EnemyMagicHit.h"

void MagicMovingEffect::OnEffectHit(engine::Collider& other, const glm::vec3&) {
    EnemyMagicHit::ByEnemyTag(other);
}
