#pragma once
// EnemyMagicHit: what a special-attack effect does to the enemy it hits. The
// effect kinds call it after handling a hit themselves:
//  - rays and projectiles: when the hit collider's parent object carries the tag
//    "Enemy", log "Ahan " + the parent's name and call the parent's MagicDeath;
//  - model-swapping blasts: log "Ahan " + the parent's name; when that parent is
//    named "EnemyRanged", log it again and call its MagicDeath.
// MagicDeath reaches the enemy component through its message table, so a parent
// without an enemy component is left alone.
namespace engine {
class Collider;
}

class EnemyMagicHit {
public:
    static void ByEnemyTag(engine::Collider& hit);
    static void ByRangedName(engine::Collider& hit);
};
