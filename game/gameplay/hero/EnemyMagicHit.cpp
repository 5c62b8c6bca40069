/*
 * Passes a hit on to the object directly above the touched collider by sending it MagicDeath. The
 * two entry points differ in how they recognise an enemy, and in whether the log line comes before
 * that check.
 */
#include "game/gameplay/hero/EnemyMagicHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/hero/GameTags.h"

namespace {
engine::GameObject* ParentOf(engine::Collider& hit) {
    return hit.gameObject().transform().parent();
}
}  // namespace

void EnemyMagicHit::ByEnemyTag(engine::Collider& hit) {
    engine::GameObject* parent = ParentOf(hit);
    if (!parent || !parent->CompareTag(GameTags::Enemy)) return;
    engine::Log::Info("Ahan " + parent->name);
    parent->SendMessageToComponents("MagicDeath");
}

void EnemyMagicHit::ByRangedName(engine::Collider& hit) {
    engine::GameObject* parent = ParentOf(hit);
    if (!parent) return;
    engine::Log::Info("Ahan " + parent->name);
    // The name must match exactly; a suffixed name gets only the first log line.
    if (parent->name != "EnemyRanged") return;
    engine::Log::Info("Ahan " + parent->name);
    parent->SendMessageToComponents("MagicDeath");
}
